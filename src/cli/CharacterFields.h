// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "character/CharacterSheet.h"
#include "character/PlayTables.h"

#include <QLocale>

#include <array>
#include <optional>
#include <string>

// What the JSON objects and the CSV rows both hold of a character, so the two cannot drift apart: the keys in
// their order, the numbers read from the sheet's texts and how a number and a character are written. Lines are
// built in a std::string and handed over in one piece: QByteArray's appends cost more than the rest of a line.

// "strength", "dexterity", ...: the abilities' own names, in Ability order.
const std::array<std::string, abilityCount>& scoreKeys();

// The keys of THAC0 and of the five saving throws in SavingThrow order.
inline constexpr std::array<const char*, 6> playValueKeys{"thac0",
                                                          "saveParalyzationPoisonDeathMagic",
                                                          "saveRodStaffWand",
                                                          "savePetrificationPolymorph",
                                                          "saveBreathWeapon",
                                                          "saveSpell"};

struct CharacterNumbers
{
    std::array<int, abilityCount> scores{};
    // Read under the locale the sheet wrote it in: Max writes "7,5" in German.
    double hitPoints = 0;
    // THAC0 and the saving throws, or nothing where the tables give none.
    std::optional<PlayValues> playValues;

    // Value i of playValueKeys.
    int playValue(std::size_t i) const { return i == 0 ? playValues->thac0 : playValues->savingThrows[i - 1]; }
};

// The sheet's scores and hit points as numbers, with the tables' values; nothing when a score or the hit points
// do not read as a number.
std::optional<CharacterNumbers> characterNumbers(const CharacterSheet& sheet, const QLocale& locale);

void appendWholeNumber(std::string& out, long long value);

// Fifteen significant digits, as the sheet shows a number, in JSON's own form ("7.5", "1e+20"); never "-0". A whole
// number of up to fifteen digits is written as one directly, with the same digits.
void appendNumber(std::string& out, double value);

// One character in UTF-8; returns the end of what it wrote, at most four bytes.
inline char* putUtf8(char* out, char32_t c)
{
    if (c < 0x80) {
        *out++ = char(c);
    } else if (c < 0x800) {
        *out++ = char(0xc0 | (c >> 6));
        *out++ = char(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        *out++ = char(0xe0 | (c >> 12));
        *out++ = char(0x80 | ((c >> 6) & 0x3f));
        *out++ = char(0x80 | (c & 0x3f));
    } else {
        *out++ = char(0xf0 | (c >> 18));
        *out++ = char(0x80 | ((c >> 12) & 0x3f));
        *out++ = char(0x80 | ((c >> 6) & 0x3f));
        *out++ = char(0x80 | (c & 0x3f));
    }
    return out;
}
