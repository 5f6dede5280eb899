// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "character/CharacterClass.h"
#include "character/CharacterSheet.h"

#include <QLatin1String>
#include <QString>

#include <array>
#include <optional>

// What a player needs at the table that follows from the class and the level alone: the THAC0 (the roll needed to
// hit armour class 0) and the five saving throws, from the second edition's tables by class group. Racial and
// ability adjustments are not part of them; the player adds those.

enum class SavingThrow
{
    ParalyzationPoisonDeathMagic,
    RodStaffWand,
    PetrificationPolymorph,
    BreathWeapon,
    Spell,
};

inline constexpr int savingThrowCount = 5;

inline constexpr std::array<SavingThrow, savingThrowCount> allSavingThrows{
    SavingThrow::ParalyzationPoisonDeathMagic, SavingThrow::RodStaffWand, SavingThrow::PetrificationPolymorph,
    SavingThrow::BreathWeapon, SavingThrow::Spell};

constexpr int index(SavingThrow save)
{
    return static_cast<int>(save);
}

// The saving throw's name as a sheet prints it.
constexpr QLatin1String savingThrowName(SavingThrow save)
{
    constexpr std::array<const char*, savingThrowCount> names{"Paralyzation, poison or death magic",
                                                              "Rod, staff or wand", "Petrification or polymorph",
                                                              "Breath weapon", "Spell"};
    return QLatin1String(names[index(save)]);
}

inline constexpr int firstTableLevel = 1;
inline constexpr int lastTableLevel = 20;

struct PlayValues
{
    int thac0;
    std::array<int, savingThrowCount> savingThrows; // in SavingThrow order

    friend bool operator==(const PlayValues&, const PlayValues&) = default;
};

namespace playtables {

// THAC0 starts at 20 and improves by `step` every `levels` levels.
struct Thac0Advance
{
    int step;
    int levels;
};

// One row of a saving throw table: the throws from the level after the previous row's up to lastLevel.
struct SaveBand
{
    int lastLevel;
    std::array<int, savingThrowCount> throws;
};

struct GroupTable
{
    Thac0Advance thac0;
    std::array<SaveBand, 10> bands; // in level order; unused rows repeat lastTableLevel
    int bandCount;
};

// In ClassGroup order: warrior, wizard, priest, rogue.
inline constexpr std::array<GroupTable, 4> groupTables{{
    {{1, 1},
     {{{2, {14, 16, 15, 17, 17}},
       {4, {13, 15, 14, 16, 16}},
       {6, {11, 13, 12, 13, 14}},
       {8, {10, 12, 11, 12, 13}},
       {10, {8, 10, 9, 9, 11}},
       {12, {7, 9, 8, 8, 10}},
       {14, {5, 7, 6, 5, 8}},
       {16, {4, 6, 5, 4, 7}},
       {20, {3, 5, 4, 4, 6}}}},
     9},
    {{1, 3},
     {{{5, {14, 11, 13, 15, 12}}, {10, {13, 9, 11, 13, 10}}, {15, {11, 7, 9, 11, 8}}, {20, {10, 5, 7, 9, 6}}}},
     4},
    {{2, 3},
     {{{3, {10, 14, 13, 16, 15}},
       {6, {9, 13, 12, 15, 14}},
       {9, {7, 11, 10, 13, 12}},
       {12, {6, 10, 9, 12, 11}},
       {15, {5, 9, 8, 11, 10}},
       {18, {4, 8, 7, 10, 9}},
       {20, {2, 6, 5, 8, 7}}}},
     7},
    {{1, 2},
     {{{4, {13, 14, 12, 16, 15}},
       {8, {12, 12, 11, 15, 13}},
       {12, {11, 10, 10, 14, 11}},
       {16, {10, 8, 9, 13, 9}},
       {20, {9, 6, 8, 12, 7}}}},
     5},
}};

} // namespace playtables

// The values for a group at a level from firstTableLevel to lastTableLevel.
constexpr PlayValues playValues(ClassGroup group, int level)
{
    const playtables::GroupTable& table = playtables::groupTables[static_cast<int>(group)];
    PlayValues values{20 - table.thac0.step * ((level - 1) / table.thac0.levels), {}};
    for (int i = 0; i < table.bandCount; ++i) {
        if (level <= table.bands[i].lastLevel) {
            values.savingThrows = table.bands[i].throws;
            break;
        }
    }
    return values;
}

// The level the tables are read at: a whole number from 1 to 20 written in digits, with blanks around it and a
// fraction of zeros ("3.0", "3,0") allowed; anything else ("2.5", "0", "21", "three") has none.
inline std::optional<int> tableLevel(const QString& level)
{
    const QString text = level.trimmed();
    int value = 0;
    qsizetype i = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        if (value > lastTableLevel)
            return std::nullopt;
    }
    if (i == 0)
        return std::nullopt;
    if (i < text.size()) {
        if ((text[i] != u'.' && text[i] != u',') || i + 1 == text.size())
            return std::nullopt;
        for (++i; i < text.size(); ++i) {
            if (text[i] != u'0')
                return std::nullopt;
        }
    }
    if (value < firstTableLevel)
        return std::nullopt;
    return value;
}

// The sheet's values, or nothing when no class is drawn or the level is not one the tables give.
inline std::optional<PlayValues> playValues(const CharacterSheet& sheet)
{
    const CharacterClass* characterClass = findClass(sheet.className);
    const std::optional<int> level = tableLevel(sheet.level);
    if (!characterClass || !level)
        return std::nullopt;
    return playValues(characterClass->group, *level);
}
