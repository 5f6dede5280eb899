// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "charfile/CharacterFileReader.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

// "rollwright FILE": the file the windows are to open, when the arguments left once Qt's own window options are
// taken out (the program's name first) are one path, or "--" and one path. A bare word that names nothing is left
// to be told apart as a mistyped command; a path that holds a "/" or a "." or that exists is a file.
std::optional<QString> fileToOpen(const QStringList& arguments);

// Reads the file before anything asks for a display. A file that cannot be opened is reported as one line on
// standard error naming it (and the line, when it is no character file), and the status to exit with is returned
// instead: 1 when it cannot be read, 2 when it is read but is no character file.
std::variant<CharacterFileContents, int> readFileToOpen(const QString& path);
