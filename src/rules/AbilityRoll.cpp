// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rules/AbilityRoll.h"

#include "character/CharacterSheet.h"
#include "character/Race.h"
#include "helpers/Numbers.h"
#include "helpers/RandomSource.h"

namespace {

// The three draws are added before the whole part is taken, so the scores crowd towards the middle more than
// three separate dice would.
int threeDrawScore(RandomSource& random, int addend)
{
    const double r1 = random.drawUniform();
    const double r2 = random.drawUniform();
    const double r3 = random.drawUniform();
    return int(intPart(6 * r1 + 6 * r2 + 6 * r3 + addend));
}

} // namespace

void rollAbilities(CharacterSheet& sheet, RandomSource& random)
{
    random.reseedFromClock();

    sheet.rolledAbilities[index(Ability::Strength)] = qint16(threeDrawScore(random, 3));
    for (int i = index(Ability::Dexterity); i < abilityCount; ++i) {
        int score = threeDrawScore(random, 1);
        while (score < 3)
            score = threeDrawScore(random, 1);
        sheet.rolledAbilities[i] = qint16(score);
    }

    for (int i = 0; i < abilityCount; ++i)
        sheet.abilityTexts[i] = numberToText(sheet.rolledAbilities[i]);
    // The base is what the sheet now shows: the rolled values themselves.
    for (int i = 0; i < abilityCount; ++i)
        sheet.baseAbilities[i] = sheet.abilityTexts[i].toShort();

    sheet.rollForClassEnabled = true;
}

void changeRace(CharacterSheet& sheet)
{
    if (sheet.raceIndex >= 1 && sheet.raceIndex <= qint16(races.size()))
        sheet.race = races[sheet.raceIndex - 1].name;

    // The adjustment always starts from the base values, so race changes never add up.
    for (const Race& race : races) {
        if (sheet.race != race.name)
            continue;
        const std::array<int, abilityCount> adjustment = adjustmentOf(race);
        for (int i = 0; i < abilityCount; ++i)
            sheet.abilityTexts[i] = QString::number(sheet.baseAbilities[i] + adjustment[i]);
        return;
    }
}
