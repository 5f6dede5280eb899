// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLocale>

struct CharacterSheet;
class RandomSource;

// What "Roll For Class" did.
enum class ClassDrawOutcome
{
    // A class is on the sheet and its hit points are cleared.
    Drawn,
    // The scores and the race allow no class: nothing changed, the player must roll again.
    LowScores,
    // A score the draw reads is no number: nothing changed.
    ScoreNotANumber,
    // The random source broke its promise of a value in [0, 1): no class is shown.
    DrawOutOfRange,
};

// "Roll For Class": draws one of the four classes that the shown scores and the race allow, shows it and clears the
// hit points.
ClassDrawOutcome drawClass(CharacterSheet& sheet, RandomSource& random, const QLocale& locale = QLocale());
