// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CharacterFile.h"

#include "CharacterFileLayout.h"
#include "CharacterSheet.h"
#include "TextFile.h"

namespace {

// Text boxes hand over "\n"; pasted text may bring "\r\n", a lone "\r" or Unicode line and paragraph separators.
// All of them become CR LF, so no bare CR or LF ever reaches the file.
QString withCrLfBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

} // namespace

QByteArray formatCharacterFile(const CharacterSheet& sheet, FileLayout layout)
{
    QString text;
    for (const LayoutLine line : layoutLines(layout))
        text += withCrLfBreaks(linePrefix(line) + lineText(sheet, line) + lineSuffix(line)) + QStringLiteral("\r\n");
    return text.toUtf8();
}

std::optional<Message> saveCharacter(const CharacterSheet& sheet, FileLayout layout)
{
    if (const auto error = writeTextFile(sheet.fileName, formatCharacterFile(sheet, layout)))
        return Message{*error, QStringLiteral("Save"), MessageStyle::stop};
    return std::nullopt;
}
