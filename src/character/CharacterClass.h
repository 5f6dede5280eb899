// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "character/CharacterSheet.h"

#include <QLatin1String>
#include <QString>

#include <array>

// Everything the game says about one class. Names and races are compared exactly, letter case included, so
// "Half-Elf" is not "Elf".
struct CharacterClass
{
    QLatin1String name;
    Ability primeRequisite;   // needs 9 or more
    QLatin1String barredRace; // empty when no race is barred
    int hitDie;
};

// In class number order: Fighter is 1, Priest is 4.
inline constexpr std::array<CharacterClass, 4> characterClasses{{
    {QLatin1String("Fighter"), Ability::Strength, QLatin1String(), 10},
    {QLatin1String("Thief"), Ability::Dexterity, QLatin1String(), 6},
    {QLatin1String("Mage"), Ability::Intelligence, QLatin1String("Dwarf"), 4},
    {QLatin1String("Priest"), Ability::Wisdom, QLatin1String("Elf"), 8},
}};

inline constexpr double minimumPrimeScore = 9;
