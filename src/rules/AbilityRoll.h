// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

struct CharacterSheet;
class RandomSource;

// "Roll": six fresh scores, shown as rolled (no race adjustment) and kept as the base for race changes.
void rollAbilities(CharacterSheet& sheet, RandomSource& random);

// The race scroller moved: set the race from raceIndex and show the base scores with that race's adjustment.
void changeRace(CharacterSheet& sheet);
