// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLatin1String>

#include <array>

// The choices of the two alignment frames, in the order of their option buttons.
inline constexpr std::array<QLatin1String, 3> lawChaosAlignments{QLatin1String("Lawful"), QLatin1String("Neutral"),
                                                                 QLatin1String("Chaotic")};
inline constexpr std::array<QLatin1String, 3> goodEvilAlignments{QLatin1String("Good"), QLatin1String("Neutral"),
                                                                 QLatin1String("Evil")};
