// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "helpers/Message.h"

#include <QLocale>

#include <optional>

struct CharacterSheet;
class RandomSource;

// "Roll For HP": one roll of the class's hit die times the level, kept as a 16-bit value and shown. Continues the
// random sequence without re-seeding. Returns the box to show when there is no class, the level is not a number or
// the hit points do not fit; a refused level or overflow leaves the hit points as they were.
std::optional<Message> rollHitPoints(CharacterSheet& sheet, RandomSource& random, const QLocale& locale = QLocale());

// "Max": shows the die's size times the level, unrounded and unlimited; the rolled value is kept. Without a class it
// only sets saveEnabled. Returns the box to show when the level is not a number or the product is not finite.
std::optional<Message> maximiseHitPoints(CharacterSheet& sheet, const QLocale& locale = QLocale());
