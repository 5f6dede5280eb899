// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rules/ClassDraw.h"

#include "character/CharacterClass.h"
#include "character/CharacterSheet.h"
#include "helpers/Numbers.h"
#include "helpers/RandomSource.h"

#include <algorithm>
#include <array>
#include <optional>

ClassDrawOutcome drawClass(CharacterSheet& sheet, RandomSource& random, const QLocale& locale)
{
    random.reseedFromClock();

    std::array<bool, characterClasses.size()> allowed{};
    for (std::size_t i = 0; i < characterClasses.size(); ++i) {
        const CharacterClass& candidate = characterClasses[i];
        const std::optional<double> score = textToNumber(sheet.abilityText(candidate.primeRequisite), locale);
        if (!score)
            return ClassDrawOutcome::ScoreNotANumber;
        const bool barred = !candidate.barredRace.isEmpty() && sheet.race == candidate.barredRace;
        allowed[i] = *score >= minimumPrimeScore && !barred;
    }

    // Deciding before the first draw also covers a race that bars the one class the scores allow (a Dwarf good only
    // at Intelligence): drawing would then never end.
    if (std::find(allowed.begin(), allowed.end(), true) == allowed.end())
        return ClassDrawOutcome::LowScores;

    // At least one class is allowed, so a fair source ends this loop with probability 1.
    for (;;) {
        const std::optional<qint16> drawn = toInt16(intPart(random.drawUniform() * 4 + 1));
        if (!drawn)
            return ClassDrawOutcome::DrawOutOfRange;
        sheet.drawnClass = *drawn;
        // Only a source that breaks its [0, 1) promise gets here; showing a class number without a name would be
        // worse than saying the draw failed.
        if (*drawn < 1 || *drawn > qint16(characterClasses.size()))
            return ClassDrawOutcome::DrawOutOfRange;
        if (allowed[*drawn - 1])
            break;
    }

    sheet.classNumber = numberToText(sheet.drawnClass);
    sheet.className = characterClasses[sheet.drawnClass - 1].name;

    // A new class needs new hit points, also when the same class came up again.
    sheet.hitPointsText = QStringLiteral("0");
    sheet.rolledHitPoints = 0;

    sheet.rollForHpEnabled = true;
    sheet.maxEnabled = true;
    return ClassDrawOutcome::Drawn;
}
