// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How every command of the program ends, so a script tells outcomes apart the same way whichever it ran.
namespace ExitStatus {
inline constexpr int success = 0;
// Something could not be read or written, or the rules refused; what was written before stays whole.
inline constexpr int failure = 1;
// What was given is wrong: a bad option or value, or a file that is not a character file. Nothing was written.
inline constexpr int usage = 2;
} // namespace ExitStatus
