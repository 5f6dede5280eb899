// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/CharacterMaker.h"

#include "character/Alignment.h"
#include "character/CharacterClass.h"
#include "character/CharacterSheet.h"
#include "character/Race.h"
#include "cli/Command.h"
#include "helpers/Numbers.h"
#include "helpers/RandomSource.h"
#include "names/NameBanks.h"
#include "names/NameDraw.h"
#include "rules/AbilityRoll.h"
#include "rules/CharacterName.h"
#include "rules/ClassDraw.h"
#include "rules/HitPoints.h"

namespace {

// One of count choices, each as likely as the others: 0 to count - 1.
int drawEvenly(RandomSource& random, int count)
{
    return int(intPart(random.drawUniform() * count));
}

QString levelNotANumber(const QString& level, const QLocale& locale)
{
    return QStringLiteral("--level must be a number above 0, such as 1, 2 or %1, written as your locale writes "
                          "numbers, not %2")
        .arg(numberToText(1.5, locale), quoted(level));
}

QString levelTooFarForRoll(const QString& level, const QString& className, int roll)
{
    return QStringLiteral("--level %1 is too far from 0 for --hp roll: a %2's roll of %3 times the level leaves the "
                          "hit points' range of -32768 to 32767; give a level nearer 0")
        .arg(quoted(level), className)
        .arg(roll);
}

QString levelTooFarForMax(const QString& level, const QString& className, int hitDie)
{
    return QStringLiteral("--level %1 is too far from 0 for --hp max: a %2's %3 times the level is not a finite "
                          "number; give a level nearer 0")
        .arg(quoted(level), className)
        .arg(hitDie);
}

QString classDrawRefusal(ClassDrawOutcome outcome)
{
    if (outcome == ClassDrawOutcome::ScoreNotANumber)
        return QStringLiteral("a score the class draw reads is not a number");
    return QStringLiteral("the random source drew a value outside 0 to 1 for the class");
}

QString hitPointsRefusal(const HitPointsOutcome& outcome, const QString& className, const QLocale& locale)
{
    switch (outcome.kind) {
    case HitPointsOutcome::Kind::Set:
    case HitPointsOutcome::Kind::NoClass:
        break;
    case HitPointsOutcome::Kind::LevelNotANumber:
        return levelNotANumber(outcome.level, locale);
    case HitPointsOutcome::Kind::OutOfRange:
        return levelTooFarForRoll(outcome.level, className, outcome.roll);
    case HitPointsOutcome::Kind::NotFinite:
        return levelTooFarForMax(outcome.level, className, outcome.hitDie);
    }
    return QStringLiteral("no class to give hit points to");
}

bool bars(const Race& race, const CharacterClass* characterClass)
{
    return characterClass && race.name == characterClass->barredRace;
}

// The race scroller's value: drawn evenly, and again while it bars the class the recipe chose.
std::optional<qint16> raceFor(const CharacterRecipe& recipe, RandomSource& random)
{
    if (recipe.raceIndex)
        return recipe.raceIndex;
    for (int draws = 0; draws < 1000; ++draws) {
        const int drawn = drawEvenly(random, int(races.size()));
        if (drawn >= 0 && drawn < int(races.size()) && !bars(races[drawn], recipe.characterClass))
            return qint16(drawn + 1);
    }
    return std::nullopt;
}

// Roll, the race's adjustment and Roll For Class, again while the scores and race allow no class or the draw gives
// another class than the one chosen.
std::optional<QString> rollForClass(CharacterSheet& sheet, RandomSource& random, const CharacterClass* wanted,
                                    const QLocale& locale)
{
    for (int rolls = 0; rolls < mostRollsForAClass; ++rolls) {
        rollAbilities(sheet, random);
        changeRace(sheet);
        const ClassDrawOutcome drawn = drawClass(sheet, random, locale);
        if (drawn == ClassDrawOutcome::Drawn && (!wanted || sheet.className == wanted->name))
            return std::nullopt;
        if (drawn != ClassDrawOutcome::Drawn && drawn != ClassDrawOutcome::LowScores)
            return classDrawRefusal(drawn);
    }
    return QStringLiteral("%1 Rolls gave no %2")
        .arg(mostRollsForAClass)
        .arg(wanted ? wanted->name : QLatin1String("class"));
}

} // namespace

std::optional<QString> makeCharacter(CharacterSheet& sheet, const CharacterLuck& luck, const CharacterRecipe& recipe,
                                     const QLocale& locale)
{
    const std::optional<qint16> race = raceFor(recipe, luck.race);
    if (!race)
        return QStringLiteral("the random source drew no race that allows the class");
    sheet.raceIndex = *race;
    sheet.level = recipe.level;
    if (const auto refusal = rollForClass(sheet, luck.dice, recipe.characterClass, locale))
        return refusal;

    const HitPointsOutcome hitPoints = recipe.hitPoints == HitPointRule::Roll
                                           ? rollHitPoints(sheet, luck.hitPoints, locale)
                                           : maximiseHitPoints(sheet, locale);
    if (hitPoints.kind != HitPointsOutcome::Kind::Set)
        return hitPointsRefusal(hitPoints, sheet.className, locale);

    nameCharacter(sheet, recipe.name ? *recipe.name : drawName(luck.name));
    if (recipe.alignment) {
        sheet.lawChaosAlignment = recipe.alignment->first;
        sheet.goodEvilAlignment = recipe.alignment->second;
    } else {
        sheet.lawChaosAlignment = lawChaosAlignments[drawEvenly(luck.alignment, int(lawChaosAlignments.size()))];
        sheet.goodEvilAlignment = goodEvilAlignments[drawEvenly(luck.alignment, int(goodEvilAlignments.size()))];
    }
    if (recipe.sex)
        sheet.sex = *recipe.sex;
    if (recipe.age)
        sheet.age = *recipe.age;
    return std::nullopt;
}

QString drawName(RandomSource& random)
{
    for (;;) {
        const int bankNumber = drawBankNumber(random);
        if (bankNumber < 1 || bankNumber > int(nameBanks.size()))
            continue;
        const std::optional<std::string_view> entry =
            findEntry(bankNumber, drawEntryNumber(random, nameBanks[bankNumber - 1]));
        if (!entry)
            continue;
        const QString name = QString::fromLatin1(entry->data(), qsizetype(entry->size())).trimmed();
        if (!name.isEmpty())
            return name;
    }
}

std::optional<QString> levelProblem(const QString& level, HitPointRule rule, const QLocale& locale)
{
    const std::optional<double> number = textToNumber(level, locale);
    // A character has a level from the first on: none at 0 or below, where the hit points would be none or fewer.
    if (!number || !(*number > 0))
        return levelNotANumber(level, locale);

    for (const CharacterClass& characterClass : characterClasses) {
        if (rule == HitPointRule::Roll && !largestRolledHitPoints(characterClass, *number))
            return levelTooFarForRoll(level, characterClass.name, characterClass.hitDie);
        if (rule == HitPointRule::Max && !maximumHitPoints(characterClass, *number))
            return levelTooFarForMax(level, characterClass.name, characterClass.hitDie);
    }
    return std::nullopt;
}

std::optional<QString> classProblem(const CharacterRecipe& recipe)
{
    if (!recipe.characterClass || !recipe.raceIndex)
        return std::nullopt;
    const Race& race = races[*recipe.raceIndex - 1];
    if (!bars(race, recipe.characterClass))
        return std::nullopt;
    return QStringLiteral("--race %1 bars --class %2: no %1 can be a %2; choose another class or race")
        .arg(race.name, recipe.characterClass->name);
}
