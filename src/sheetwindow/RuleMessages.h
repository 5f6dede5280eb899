// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "helpers/Message.h"
#include "rules/ClassDraw.h"
#include "rules/HitPoints.h"

#include <optional>

// The boxes the sheet shows for what its dice buttons did; nothing where the button did what was asked.
std::optional<Message> classDrawMessage(ClassDrawOutcome outcome);
// Roll For HP meets every kind of outcome but NotFinite, Max every kind but OutOfRange.
std::optional<Message> hitPointsMessage(const HitPointsOutcome& outcome);
// Max without a class says nothing.
std::optional<Message> maxHitPointsMessage(const HitPointsOutcome& outcome);
