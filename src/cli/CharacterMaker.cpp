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
    return QStringLiteral("--level must be a number such as 1, 2 or %1, written as your locale writes numbers, not %2")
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

} // namespace

std::optional<QString> makeCharacter(CharacterSheet& sheet, RandomSource& random, const CharacterRecipe& recipe,
                                     const QLocale& locale)
{
    sheet.raceIndex = recipe.raceIndex ? *recipe.raceIndex : qint16(drawEvenly(random, int(races.size())) + 1);
    sheet.level = recipe.level;

    for (;;) {
        rollAbilities(sheet, random);
        changeRace(sheet);
        const ClassDrawOutcome drawn = drawClass(sheet, random, locale);
        if (drawn == ClassDrawOutcome::Drawn)
            break;
        if (drawn != ClassDrawOutcome::LowScores)
            return classDrawRefusal(drawn);
    }

    const HitPointsOutcome hitPoints = recipe.hitPoints == HitPointRule::Roll ? rollHitPoints(sheet, random, locale)
                                                                              : maximiseHitPoints(sheet, locale);
    if (hitPoints.kind != HitPointsOutcome::Kind::Set)
        return hitPointsRefusal(hitPoints, sheet.className, locale);

    nameCharacter(sheet, drawName(random));
    sheet.lawChaosAlignment = lawChaosAlignments[drawEvenly(random, int(lawChaosAlignments.size()))];
    sheet.goodEvilAlignment = goodEvilAlignments[drawEvenly(random, int(goodEvilAlignments.size()))];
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
    if (!number)
        return levelNotANumber(level, locale);

    for (const CharacterClass& characterClass : characterClasses) {
        if (rule == HitPointRule::Roll && !largestRolledHitPoints(characterClass, *number))
            return levelTooFarForRoll(level, characterClass.name, characterClass.hitDie);
        if (rule == HitPointRule::Max && !maximumHitPoints(characterClass, *number))
            return levelTooFarForMax(level, characterClass.name, characterClass.hitDie);
    }
    return std::nullopt;
}
