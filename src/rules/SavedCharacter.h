// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

struct CharacterSheet;

// Puts a saved character on the sheet as if the player had made it there. saved holds the texts a character file
// records and, as fileName, the file's path; its working values and flags are not looked at. Every text of the
// sheet becomes the saved one (a level the file does not record stays empty: nothing is made up), and the rules'
// working values become what the chain of commands would have left behind them:
// - the race scroller stands at the saved race (at "Human" for a race the scroller does not offer);
// - the saved scores are read as showing the saved race's adjustment: the base is each shown score less that
//   adjustment, and the rolled values equal the base, as after a Roll;
// - the class number is the saved class's, or none where no class was drawn;
// - the stored roll of the hit points is the shown hit points where they are a whole number a roll could have
//   stored, otherwise 0 (it is shown only by "Roll For HP" on a sheet without a class);
// - "Roll For Class" is enabled when the scores are rolled ones, "Roll For HP" and "Max" when the class is one
//   of the four. The flags are only ever set: one already set stays set.
void openSavedCharacter(CharacterSheet& sheet, const CharacterSheet& saved);
