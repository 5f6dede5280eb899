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

// Always the largest value, so the hit point rules can be asked about the largest roll before any real one.
class LargestDraw final : public RandomSource
{
public:
    double drawUniform() override { return largestDraw; }
    void reseedFromClock() override {}
};

} // namespace

std::optional<Message> makeCharacter(CharacterSheet& sheet, RandomSource& random, const CharacterRecipe& recipe,
                                     const QLocale& locale)
{
    sheet.raceIndex = recipe.raceIndex ? *recipe.raceIndex : qint16(drawEvenly(random, int(races.size())) + 1);
    sheet.level = recipe.level;

    for (;;) {
        rollAbilities(sheet, random);
        changeRace(sheet);
        const std::optional<Message> refusal = drawClass(sheet, random, locale);
        if (!refusal)
            break;
        if (*refusal != lowScoresMessage())
            return refusal;
    }

    const std::optional<Message> refusal = recipe.hitPoints == HitPointRule::Roll ? rollHitPoints(sheet, random, locale)
                                                                                  : maximiseHitPoints(sheet, locale);
    if (refusal)
        return refusal;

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
    if (!textToNumber(level, locale))
        return QStringLiteral("--level must be a number such as 1, 2 or %1, written as your locale writes numbers, "
                              "not %2")
            .arg(numberToText(1.5, locale), quoted(level));

    // The rules themselves are asked, with the largest roll of every class: the one furthest from 0.
    for (const CharacterClass& characterClass : characterClasses) {
        CharacterSheet probe;
        probe.className = characterClass.name;
        probe.level = level;
        LargestDraw largest;
        if (rule == HitPointRule::Roll && rollHitPoints(probe, largest, locale))
            return QStringLiteral("--level %1 is too far from 0 for --hp roll: a %2's roll of %3 times the "
                                  "level leaves the hit points' range of -32768 to 32767; give a level nearer 0")
                .arg(quoted(level), characterClass.name)
                .arg(characterClass.hitDie);
        if (rule == HitPointRule::Max && maximiseHitPoints(probe, locale))
            return QStringLiteral("--level %1 is too far from 0 for --hp max: a %2's %3 times the level is "
                                  "not a finite number; give a level nearer 0")
                .arg(quoted(level), characterClass.name)
                .arg(characterClass.hitDie);
    }
    return std::nullopt;
}
