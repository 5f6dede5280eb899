// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rules/SavedCharacter.h"

#include "character/CharacterClass.h"
#include "character/CharacterSheet.h"
#include "character/Race.h"
#include "helpers/Numbers.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

// The scroller's position of the race named exactly race, letter case included, or nothing.
std::optional<qint16> racePosition(const QString& race)
{
    for (std::size_t i = 0; i < races.size(); ++i) {
        if (race == races[i].name)
            return qint16(i + 1);
    }
    return std::nullopt;
}

// The file does not say whether its scores carry the race's adjustment: after a Roll they do not, until the
// scroller next moves. They are read as carrying it, since that is how a sheet is most often saved (roll, then
// pick the race) and since only this reading keeps the scroller honest: moving it away and back shows exactly
// the saved scores, and another race shows the same base with its own adjustment, as on the sheet that was saved.
// Read the other way, away and back would change the scores the player saved. A sheet saved before any Roll
// comes back with a base of 0, as it had.
void restoreScores(CharacterSheet& sheet)
{
    const std::optional<qint16> position = racePosition(sheet.race);
    sheet.raceIndex = position.value_or(1);
    // A race the scroller does not offer adjusts nothing, as the race change treats it.
    const std::array<int, abilityCount> adjustment =
        position ? adjustmentOf(races[*position - 1]) : std::array<int, abilityCount>{};
    for (int i = 0; i < abilityCount; ++i) {
        // Scores are -1 to 20 in a file the reader takes, far inside 16 bits.
        sheet.baseAbilities[i] = qint16(sheet.abilityTexts[i].toInt() - adjustment[i]);
        sheet.rolledAbilities[i] = sheet.baseAbilities[i];
    }
    // Every Roll makes each base 3 or more; before the first, all are 0.
    const bool rolled =
        std::any_of(sheet.baseAbilities.begin(), sheet.baseAbilities.end(), [](qint16 base) { return base != 0; });
    if (rolled)
        sheet.rollForClassEnabled = true;
}

void restoreClass(CharacterSheet& sheet)
{
    sheet.drawnClass = 0;
    sheet.classNumber.clear();
    for (std::size_t i = 0; i < characterClasses.size(); ++i) {
        if (sheet.className != characterClasses[i].name)
            continue;
        sheet.drawnClass = qint16(i + 1);
        sheet.classNumber = numberToText(sheet.drawnClass);
        sheet.rollForHpEnabled = true;
        sheet.maxEnabled = true;
    }
}

// A roll is stored as a 16-bit whole number and shown as its digits; a maximum need not be one, and "HP" is none.
void restoreStoredRoll(CharacterSheet& sheet)
{
    bool ok = false;
    const int shown = sheet.hitPointsText.toInt(&ok);
    const std::optional<qint16> stored = ok ? toInt16(shown) : std::nullopt;
    sheet.rolledHitPoints = stored && numberToText(*stored) == sheet.hitPointsText ? *stored : 0;
}

} // namespace

void openSavedCharacter(CharacterSheet& sheet, const CharacterSheet& saved)
{
    sheet.characterName = saved.characterName;
    sheet.fileName = saved.fileName;
    sheet.level = saved.level;
    sheet.abilityTexts = saved.abilityTexts;
    sheet.race = saved.race;
    sheet.className = saved.className;
    sheet.hitPointsText = saved.hitPointsText;
    sheet.lawChaosAlignment = saved.lawChaosAlignment;
    sheet.goodEvilAlignment = saved.goodEvilAlignment;
    sheet.age = saved.age;
    sheet.sex = saved.sex;
    sheet.description = saved.description;
    sheet.background = saved.background;

    restoreScores(sheet);
    restoreClass(sheet);
    restoreStoredRoll(sheet);
}
