// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "helpers/VisibleText.h"

#include "helpers/Utf8.h"

namespace {

// Format characters that change how the text around them is shown, or that show as nothing at all.
bool isInvisibleMark(char16_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) ||
           c == 0xFEFF;
}

QString escaped(char16_t c)
{
    return QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
}

} // namespace

QString withVisibleControls(const QString& text, qsizetype limit)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (limit >= 0 && shown.size() >= limit) {
            shown += QStringLiteral("...");
            break;
        }
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            shown += c;
            shown += text[++i];
        } else if (c == QLatin1Char('\t')) {
            shown += QStringLiteral("\\t");
        } else if (c == QLatin1Char('\n')) {
            shown += QStringLiteral("\\n");
        } else if (c == QLatin1Char('\r')) {
            shown += QStringLiteral("\\r");
        } else if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
                   c == QChar::ParagraphSeparator || isInvisibleMark(c.unicode()) || c.isSurrogate()) {
            shown += escaped(c.unicode());
        } else {
            shown += c;
        }
    }
    return shown;
}

QString withVisibleBytes(QByteArrayView bytes)
{
    QString shown;
    while (!bytes.isEmpty()) {
        const qsizetype bad = invalidUtf8At(bytes).value_or(bytes.size());
        shown += withVisibleControls(*fromUtf8Exactly(bytes.first(bad)));
        if (bad == bytes.size())
            break;
        shown += QStringLiteral("\\x") +
                 QString::number(uchar(bytes[bad]), 16).toUpper().rightJustified(2, QLatin1Char('0'));
        bytes = bytes.sliced(bad + 1);
    }
    return shown;
}
