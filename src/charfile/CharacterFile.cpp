// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CharacterFile.h"

#include "CharacterSheet.h"
#include "TextFile.h"

#include <QStringList>

namespace {

const QString separator = QStringLiteral("--------------");
const QString footer = QStringLiteral("Gererated by Rollwright 3.1");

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

QStringList abilityLines(const CharacterSheet& sheet)
{
    QStringList lines;
    for (const Ability ability : allAbilities)
        lines << abilityName(ability) + QStringLiteral(" - ") + sheet.abilityText(ability);
    return lines;
}

} // namespace

QByteArray formatCharacterFile(const CharacterSheet& sheet, FileLayout layout)
{
    const QString name = QStringLiteral("   ") + sheet.characterName + QStringLiteral("   ");
    const QString age = QStringLiteral("Age - ") + sheet.age;
    const QString gender = QStringLiteral("Gender - ") + sheet.sex;
    const QString level = QStringLiteral("Level - ") + sheet.level;
    const QString race = QStringLiteral("Race - ") + sheet.race;
    const QString className = QStringLiteral("Class - ") + sheet.className;
    const QString alignment =
        QStringLiteral("Alignment - ") + sheet.lawChaosAlignment + QLatin1Char(' ') + sheet.goodEvilAlignment;
    const QString hitPoints = QStringLiteral("Hit Points - ") + sheet.hitPointsText;
    const QString description = QStringLiteral("Descrpition - ") + sheet.description;
    const QString background = QStringLiteral("Background - ") + sheet.background;

    QStringList lines;
    switch (layout) {
    case FileLayout::ButtonSave:
        lines << name << age << gender << level << race << className << alignment << separator;
        lines << abilityLines(sheet);
        lines << separator << hitPoints << separator << description << QString() << background << separator << footer;
        break;
    case FileLayout::MenuSave:
        lines << name << age << gender << race << className << alignment << separator;
        lines << description << background << separator << hitPoints << separator;
        lines << abilityLines(sheet);
        lines << separator << footer;
        break;
    }

    QString text;
    for (const QString& line : std::as_const(lines))
        text += withCrLfBreaks(line) + QStringLiteral("\r\n");
    return text.toUtf8();
}

std::optional<Message> saveCharacter(const CharacterSheet& sheet, FileLayout layout)
{
    if (const auto error = writeTextFile(sheet.fileName, formatCharacterFile(sheet, layout)))
        return Message{*error, QStringLiteral("Save"), MessageStyle::stop};
    return std::nullopt;
}
