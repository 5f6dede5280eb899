// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "charfile/CharacterFile.h"

#include "character/CharacterSheet.h"
#include "charfile/CharacterFileLayout.h"
#include "charfile/OutputFile.h"

namespace {

// A line break the player typed or pasted reaches the record as "\n" from the several-line boxes; the one-line
// boxes keep a pasted CR LF, CR or LF as it came. Each becomes CR LF, so no bare CR or LF ever reaches the file.
// Every other character, the Unicode line and paragraph separators included, is written as typed.
QString withCrLfBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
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

FileOutcome saveCharacter(const CharacterSheet& sheet, FileLayout layout)
{
    return writeTextFile(sheet.fileName, formatCharacterFile(sheet, layout));
}
