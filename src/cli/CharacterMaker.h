// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLocale>
#include <QString>

#include <optional>

struct CharacterSheet;
class RandomSource;

enum class HitPointRule
{
    Roll, // as "Roll For HP"
    Max,  // as "Max"
};

// What the player would set on the sheet besides the dice.
struct CharacterRecipe
{
    // 1 to 6 as the race scroller counts; nothing draws one evenly for each character.
    std::optional<qint16> raceIndex;
    QString level = QStringLiteral("1");
    HitPointRule hitPoints = HitPointRule::Roll;
};

// Makes a character on a fresh sheet as a player makes one, through the sheet's own rules: Roll (again while the
// scores and race allow no class), move to the race, Roll For Class, Roll For HP or Max at the level; then a name
// from the name generator's draw and an alignment drawn evenly on each axis. Returns why a rule refused to finish
// it, in the command line's words; levelProblem() rules out up front what a fair random source can meet.
std::optional<QString> makeCharacter(CharacterSheet& sheet, RandomSource& random, const CharacterRecipe& recipe,
                                     const QLocale& locale);

// A name as the name generator draws one, drawn again when it lands on a blank entry, without its blanks.
QString drawName(RandomSource& random);

// Why characters cannot be made at this level with this hit point rule: a level that is not a number, one where
// Roll For HP could leave the 16-bit range for some class, or one whose Max is not a finite number. Asked before
// the first character, so a run never stops part way for its level.
std::optional<QString> levelProblem(const QString& level, HitPointRule rule, const QLocale& locale);
