// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>

// Answers the command line before any window or application object exists, so --help, --version and the commands
// need no display: returns the status to exit with. Returns nothing when the windows are to open: no arguments at
// all, or only Qt's own window options (-platform, -style, -reverse, ...), which QApplication then takes.
std::optional<int> runCommandLine(int argc, char* argv[]);
