// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLocale>
#include <QString>

#include <optional>
#include <utility>

struct CharacterClass;
struct CharacterSheet;
class RandomSource;

enum class HitPointRule
{
    Roll, // as "Roll For HP"
    Max,  // as "Max"
};

// What the player would set on the sheet besides the dice; what is not given is drawn or left as the sheet starts.
struct CharacterRecipe
{
    // 1 to 6 as the race scroller counts; nothing draws one evenly for each character.
    std::optional<qint16> raceIndex;
    QString level = QStringLiteral("1");
    HitPointRule hitPoints = HitPointRule::Roll;
    // The class the dice are rolled for, or null for the first the draw gives.
    const CharacterClass* characterClass = nullptr;
    std::optional<QString> name;
    std::optional<QString> sex;
    std::optional<QString> age;
    // Law or chaos, then good or evil, as the option captions spell them.
    std::optional<std::pair<QString, QString>> alignment;
};

// Where a character's luck comes from: a random source for each thing drawn. They may all be one source, taken in
// this order; apart, what one draws leaves the others as they were.
struct CharacterLuck
{
    RandomSource& race;
    RandomSource& dice; // the scores and the class
    RandomSource& hitPoints;
    RandomSource& name;
    RandomSource& alignment;
};

// At most this many Rolls for one character: a fair source gives every class a race allows long before.
inline constexpr int mostRollsForAClass = 10000;

// Makes a character on a fresh sheet as a player makes one, through the sheet's own rules: Roll (again while the
// scores and race allow no class, or the draw gives another class than the recipe's), move to the race, Roll For
// Class, Roll For HP or Max at the level; then a name from the name generator's draw and an alignment drawn evenly
// on each axis, unless the recipe gives them, and its sex and age. A race drawn for a chosen class is drawn again
// while it bars that class. Returns why a rule refused to finish it, in the command line's words; levelProblem()
// and classProblem() rule out up front what a fair random source can meet.
std::optional<QString> makeCharacter(CharacterSheet& sheet, const CharacterLuck& luck, const CharacterRecipe& recipe,
                                     const QLocale& locale);

// A name as the name generator draws one, drawn again when it lands on a blank entry, without its blanks.
QString drawName(RandomSource& random);

// Why characters cannot be made at this level with this hit point rule: a level that is not a number above 0, one
// where Roll For HP could leave the 16-bit range for some class, or one whose Max is not a finite number. Asked
// before the first character, so a run never stops part way for its level.
std::optional<QString> levelProblem(const QString& level, HitPointRule rule, const QLocale& locale);

// Why the recipe's class cannot be had: its race bars it.
std::optional<QString> classProblem(const CharacterRecipe& recipe);
