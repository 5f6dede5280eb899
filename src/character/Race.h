// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "character/CharacterSheet.h"

#include <QLatin1String>

#include <array>

// What a race does to the shown scores: one ability up by one and another down by one, or nothing.
struct Race
{
    QLatin1String name;
    Ability raised;
    Ability lowered;
    bool adjusts;
};

// In the order of the race scroller: raceIndex 1 is "Human", 6 is "Gnome".
inline constexpr std::array<Race, 6> races{{
    {QLatin1String("Human"), Ability::Strength, Ability::Strength, false},
    {QLatin1String("Elf"), Ability::Dexterity, Ability::Constitution, true},
    {QLatin1String("Dwarf"), Ability::Constitution, Ability::Charisma, true},
    {QLatin1String("Halfling"), Ability::Dexterity, Ability::Strength, true},
    {QLatin1String("Half-Elf"), Ability::Strength, Ability::Strength, false},
    {QLatin1String("Gnome"), Ability::Intelligence, Ability::Wisdom, true},
}};

// What the race adds to each shown score.
inline std::array<int, abilityCount> adjustmentOf(const Race& race)
{
    std::array<int, abilityCount> adjustment{};
    if (race.adjusts) {
        adjustment[index(race.raised)] += 1;
        adjustment[index(race.lowered)] -= 1;
    }
    return adjustment;
}
