// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QChar>
#include <QDir>
#include <QLatin1Char>
#include <QString>
#include <QTextDocument>

// Texts as the campaign reports and reads them, for the driver and the oracle alike.

// The text in quotes, its control characters, line and paragraph separators and half surrogate pairs as \u
// escapes, and cut short after limit characters with its length said.
inline QString shortened(const QString& text, int limit = 60)
{
    QString shown;
    const QString head = text.left(limit);
    for (qsizetype i = 0; i < head.size(); ++i) {
        const QChar c = head[i];
        const bool paired = (c.isHighSurrogate() && i + 1 < head.size() && head[i + 1].isLowSurrogate()) ||
                            (c.isLowSurrogate() && i > 0 && head[i - 1].isHighSurrogate());
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || (c.isSurrogate() && !paired) || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    if (text.size() > limit)
        shown += QStringLiteral("...(%1 chars)").arg(text.size());
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

// The campaign's own reading of a box, to check that it shows the record: its characters as the document stores
// them, each paragraph break as "\n".
inline QString storedText(const QTextDocument* document)
{
    QString text = document->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

// The file a save path names. QFile and QFileInfo read a name that starts with ':' as a compiled-in resource, while
// the saved file is a real one in the working folder.
inline QString onDisk(const QString& path)
{
    return path.startsWith(QLatin1Char('/')) ? path : QDir::currentPath() + QLatin1Char('/') + path;
}
