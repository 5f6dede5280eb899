// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLocale>
#include <QString>

#include <optional>

struct CharacterClass;
struct CharacterSheet;
class RandomSource;

// What "Roll For HP" or "Max" did, with the numbers a front end needs to say why it refused.
struct HitPointsOutcome
{
    enum class Kind
    {
        // The hit points are set.
        Set,
        // The sheet shows no class: Roll For HP showed the stored roll again, Max changed nothing.
        NoClass,
        // The level reads as no number: the hit points stay as they were.
        LevelNotANumber,
        // Roll For HP: the roll times the level lies outside the 16-bit range; the hit points stay as they were.
        OutOfRange,
        // Max: the die's size times the level is no finite number; the hit points stay as they were.
        NotFinite,
    };

    Kind kind = Kind::Set;
    // The level as it was typed, for the kinds about the level.
    QString level = {};
    // OutOfRange: the roll the level multiplied.
    int roll = 0;
    // OutOfRange and NotFinite: the class's hit die.
    int hitDie = 0;

    friend bool operator==(const HitPointsOutcome&, const HitPointsOutcome&) = default;
};

// "Roll For HP": one roll of the class's hit die times the level, kept as a 16-bit value and shown. Continues the
// random sequence without re-seeding.
HitPointsOutcome rollHitPoints(CharacterSheet& sheet, RandomSource& random, const QLocale& locale = QLocale());

// "Max": shows the die's size times the level, unrounded and unlimited; the rolled value is kept. Without a class it
// only sets saveEnabled.
HitPointsOutcome maximiseHitPoints(CharacterSheet& sheet, const QLocale& locale = QLocale());

// The hit points a roll gives at a level, as Roll For HP keeps them: rounded to 16 bits, a tie going to the even
// neighbour; nothing when they do not fit.
std::optional<qint16> rolledHitPoints(int roll, double level);

// The largest hit point total Roll For HP can give the class at the level, the one furthest from 0: the die's
// largest face times the level. Nothing when it does not fit 16 bits; when it fits, every smaller roll fits too.
std::optional<qint16> largestRolledHitPoints(const CharacterClass& characterClass, double level);

// What Max shows for the class at the level: the die's size times the level, unrounded and unlimited. Nothing when
// that is no finite number.
std::optional<double> maximumHitPoints(const CharacterClass& characterClass, double level);
