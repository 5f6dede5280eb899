// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CharacterFileLayout.h"

#include "Numbers.h"

#include <array>

namespace {

constexpr LayoutLine line(LineKind kind)
{
    return LayoutLine{kind};
}

constexpr LayoutLine scoreLine(Ability ability)
{
    return LayoutLine{LineKind::Ability, ability};
}

constexpr std::array<LayoutLine, 22> buttonSaveLines{
    line(LineKind::Name),
    line(LineKind::Age),
    line(LineKind::Gender),
    line(LineKind::Level),
    line(LineKind::Race),
    line(LineKind::Class),
    line(LineKind::Alignment),
    line(LineKind::Separator),
    scoreLine(Ability::Strength),
    scoreLine(Ability::Dexterity),
    scoreLine(Ability::Constitution),
    scoreLine(Ability::Intelligence),
    scoreLine(Ability::Wisdom),
    scoreLine(Ability::Charisma),
    line(LineKind::Separator),
    line(LineKind::HitPoints),
    line(LineKind::Separator),
    line(LineKind::Description),
    line(LineKind::EmptyLine),
    line(LineKind::Background),
    line(LineKind::Separator),
    line(LineKind::Footer),
};

constexpr std::array<LayoutLine, 20> menuSaveLines{
    line(LineKind::Name),
    line(LineKind::Age),
    line(LineKind::Gender),
    line(LineKind::Race),
    line(LineKind::Class),
    line(LineKind::Alignment),
    line(LineKind::Separator),
    line(LineKind::Description),
    line(LineKind::Background),
    line(LineKind::Separator),
    line(LineKind::HitPoints),
    line(LineKind::Separator),
    scoreLine(Ability::Strength),
    scoreLine(Ability::Dexterity),
    scoreLine(Ability::Constitution),
    scoreLine(Ability::Intelligence),
    scoreLine(Ability::Wisdom),
    scoreLine(Ability::Charisma),
    line(LineKind::Separator),
    line(LineKind::Footer),
};

const QString namePadding = QStringLiteral("   ");

// Shown scores run from 2 to 20 after a Roll and the race's adjustment, and are -1, 0 or 1 before the first Roll;
// the rules write them as plain decimal digits with a minus sign for -1.
bool isShownScore(const QString& text)
{
    bool ok = false;
    const int score = text.toInt(&ok);
    return ok && score >= -1 && score <= 20 && QString::number(score) == text;
}

// "HP" until a class is drawn, "0" after it, a 16-bit roll after "Roll For HP", or the die times the level after
// "Max", in the number-to-text form of the locale it was saved under. Only a text that the number-to-text rule
// gives back unchanged is a number the sheet can show, so " 7", "07" and "7.50" are not.
bool isShownHitPoints(const QString& text, const QLocale& locale)
{
    if (text == QLatin1String("HP"))
        return true;
    for (const QLocale& candidate : {QLocale::c(), locale}) {
        const std::optional<double> value = textToNumber(text, candidate);
        if (value && numberToText(*value, candidate) == text)
            return true;
    }
    return false;
}

} // namespace

std::span<const LayoutLine> layoutLines(FileLayout layout)
{
    switch (layout) {
    case FileLayout::ButtonSave:
        return buttonSaveLines;
    case FileLayout::MenuSave:
        return menuSaveLines;
    }
    return {};
}

QString linePrefix(LayoutLine line)
{
    switch (line.kind) {
    case LineKind::Name:
        return namePadding;
    case LineKind::Age:
        return QStringLiteral("Age - ");
    case LineKind::Gender:
        return QStringLiteral("Gender - ");
    case LineKind::Level:
        return QStringLiteral("Level - ");
    case LineKind::Race:
        return QStringLiteral("Race - ");
    case LineKind::Class:
        return QStringLiteral("Class - ");
    case LineKind::Alignment:
        return QStringLiteral("Alignment - ");
    case LineKind::Ability:
        return abilityName(line.ability) + QStringLiteral(" - ");
    case LineKind::HitPoints:
        return QStringLiteral("Hit Points - ");
    case LineKind::Description:
        return QStringLiteral("Descrpition - ");
    case LineKind::Background:
        return QStringLiteral("Background - ");
    case LineKind::Separator:
        return QStringLiteral("--------------");
    case LineKind::EmptyLine:
        return QString();
    case LineKind::Footer:
        return QStringLiteral("Gererated by Rollwright 3.1");
    }
    return QString();
}

QString lineSuffix(LayoutLine line)
{
    return line.kind == LineKind::Name ? namePadding : QString();
}

bool hasText(LayoutLine line)
{
    return line.kind != LineKind::Separator && line.kind != LineKind::EmptyLine && line.kind != LineKind::Footer;
}

bool isSingleLine(LayoutLine line)
{
    switch (line.kind) {
    case LineKind::Race:
    case LineKind::Class:
    case LineKind::Alignment:
    case LineKind::Ability:
    case LineKind::HitPoints:
        return true;
    default:
        return !hasText(line);
    }
}

QString lineText(const CharacterSheet& sheet, LayoutLine line)
{
    switch (line.kind) {
    case LineKind::Name:
        return sheet.characterName;
    case LineKind::Age:
        return sheet.age;
    case LineKind::Gender:
        return sheet.sex;
    case LineKind::Level:
        return sheet.level;
    case LineKind::Race:
        return sheet.race;
    case LineKind::Class:
        return sheet.className;
    case LineKind::Alignment:
        return sheet.lawChaosAlignment + QLatin1Char(' ') + sheet.goodEvilAlignment;
    case LineKind::Ability:
        return sheet.abilityText(line.ability);
    case LineKind::HitPoints:
        return sheet.hitPointsText;
    case LineKind::Description:
        return sheet.description;
    case LineKind::Background:
        return sheet.background;
    case LineKind::Separator:
    case LineKind::EmptyLine:
    case LineKind::Footer:
        break;
    }
    return QString();
}

std::optional<QString> storeLineText(CharacterSheet& sheet, LayoutLine line, const QString& text, const QLocale& locale)
{
    switch (line.kind) {
    case LineKind::Name:
        sheet.characterName = text;
        break;
    case LineKind::Age:
        sheet.age = text;
        break;
    case LineKind::Gender:
        sheet.sex = text;
        break;
    case LineKind::Level:
        sheet.level = text;
        break;
    case LineKind::Race:
        sheet.race = text;
        break;
    case LineKind::Class:
        sheet.className = text;
        break;
    case LineKind::Alignment: {
        // The halves are option captions or "Alignment", none with a blank, so the first blank divides them.
        const qsizetype blank = text.indexOf(QLatin1Char(' '));
        if (blank < 0)
            return lineDescription(line);
        sheet.lawChaosAlignment = text.left(blank);
        sheet.goodEvilAlignment = text.mid(blank + 1);
        break;
    }
    case LineKind::Ability:
        if (!isShownScore(text))
            return lineDescription(line);
        sheet.abilityText(line.ability) = text;
        break;
    case LineKind::HitPoints:
        if (!isShownHitPoints(text, locale))
            return lineDescription(line);
        sheet.hitPointsText = text;
        break;
    case LineKind::Description:
        sheet.description = text;
        break;
    case LineKind::Background:
        sheet.background = text;
        break;
    case LineKind::Separator:
    case LineKind::EmptyLine:
    case LineKind::Footer:
        break;
    }
    return std::nullopt;
}

QString lineDescription(LayoutLine line)
{
    const QString label = QLatin1Char('"') + linePrefix(line) + QLatin1Char('"');
    switch (line.kind) {
    case LineKind::Name:
        return QStringLiteral("three blanks, the name and three blanks");
    case LineKind::Age:
        return label + QStringLiteral(" and the age");
    case LineKind::Gender:
        return label + QStringLiteral(" and the sex");
    case LineKind::Level:
        return label + QStringLiteral(" and the level");
    case LineKind::Race:
        return label + QStringLiteral(" and the race");
    case LineKind::Class:
        return label + QStringLiteral(" and the class");
    case LineKind::Alignment:
        return label + QStringLiteral(" and the two halves of the alignment with a blank between them");
    case LineKind::Ability:
        return label + QStringLiteral(" and a score from -1 to 20");
    case LineKind::HitPoints:
        return label + QStringLiteral(" and the hit points, \"HP\" or a number as the sheet shows it");
    case LineKind::Description:
        return label + QStringLiteral(" and the description");
    case LineKind::Background:
        return label + QStringLiteral(" and the background");
    case LineKind::Separator:
        return QStringLiteral("the separator ") + label;
    case LineKind::EmptyLine:
        return QStringLiteral("an empty line");
    case LineKind::Footer:
        return QStringLiteral("the last line ") + label;
    }
    return QString();
}
