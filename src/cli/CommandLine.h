// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "charfile/CharacterFileReader.h"

#include <optional>
#include <variant>

// The windows to open: the title window, or the sheet with a character file's character on it.
struct WindowsToOpen
{
    std::optional<CharacterFileContents> character;
};

// Answers the command line before any window or application object exists, so --help, --version, the commands
// and a character file that cannot be opened need no display: returns the status to exit with. Returns the
// windows to open for no arguments at all, for only Qt's own window options (-platform, -style, -reverse, ...),
// which QApplication then takes, and for a character file, alone or among those options.
std::variant<int, WindowsToOpen> runCommandLine(int argc, char* argv[]);
