// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rules/HitPoints.h"

#include "character/CharacterClass.h"
#include "character/CharacterSheet.h"
#include "helpers/Numbers.h"
#include "helpers/RandomSource.h"

#include <cmath>

HitPointsOutcome rollHitPoints(CharacterSheet& sheet, RandomSource& random, const QLocale& locale)
{
    const CharacterClass* characterClass = findClass(sheet.className);
    if (!characterClass) {
        // Without a class the sheet shows the last stored roll (0 after a class draw) instead of a stale maximum.
        sheet.hitPointsText = numberToText(sheet.rolledHitPoints);
        sheet.saveEnabled = true;
        return {.kind = HitPointsOutcome::Kind::NoClass};
    }

    // Checked before anything changes or is drawn, so a refused level leaves the shown hit points as they were.
    const std::optional<double> level = textToNumber(sheet.level, locale);
    if (!level)
        return {.kind = HitPointsOutcome::Kind::LevelNotANumber, .level = sheet.level};

    const int roll = int(intPart(random.drawUniform() * characterClass->hitDie + 1));
    const std::optional<qint16> hitPoints = rolledHitPoints(roll, *level);
    if (!hitPoints)
        return {.kind = HitPointsOutcome::Kind::OutOfRange,
                .level = sheet.level,
                .roll = roll,
                .hitDie = characterClass->hitDie};

    sheet.rolledHitPoints = *hitPoints;
    sheet.hitPointsText = numberToText(sheet.rolledHitPoints);
    sheet.saveEnabled = true;
    return {};
}

HitPointsOutcome maximiseHitPoints(CharacterSheet& sheet, const QLocale& locale)
{
    const CharacterClass* characterClass = findClass(sheet.className);
    if (!characterClass) {
        sheet.saveEnabled = true;
        return {.kind = HitPointsOutcome::Kind::NoClass};
    }
    const std::optional<double> level = textToNumber(sheet.level, locale);
    if (!level)
        return {.kind = HitPointsOutcome::Kind::LevelNotANumber, .level = sheet.level};
    const std::optional<double> maximum = maximumHitPoints(*characterClass, *level);
    if (!maximum)
        return {.kind = HitPointsOutcome::Kind::NotFinite, .level = sheet.level, .hitDie = characterClass->hitDie};
    sheet.hitPointsText = numberToText(*maximum, locale);
    sheet.saveEnabled = true;
    return {};
}

std::optional<qint16> rolledHitPoints(int roll, double level)
{
    return toInt16(roll * level);
}

std::optional<qint16> largestRolledHitPoints(const CharacterClass& characterClass, double level)
{
    return rolledHitPoints(characterClass.hitDie, level);
}

std::optional<double> maximumHitPoints(const CharacterClass& characterClass, double level)
{
    const double maximum = characterClass.hitDie * level;
    if (!std::isfinite(maximum))
        return std::nullopt;
    return maximum;
}
