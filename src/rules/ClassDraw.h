// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "helpers/Message.h"

#include <QLocale>

#include <optional>

struct CharacterSheet;
class RandomSource;

// "Roll For Class": draws one of the four classes that the shown scores and the race allow, shows it and clears the
// hit points. Returns the box to show when no class can be drawn or the scores cannot be read; nothing on success.
std::optional<Message> drawClass(CharacterSheet& sheet, RandomSource& random, const QLocale& locale = QLocale());

// The box drawClass returns when the scores and the race allow no class, so the player must roll again.
const Message& lowScoresMessage();
