// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "helpers/ExitStatus.h"
#include "pdf/PaperSize.h"

#include <QString>
#include <QStringList>

#include <cstdio>

// Runs of more sheets than this show their progress on a terminal: a sheet takes about a thousand times as long
// as a character in a text file.
inline constexpr int sheetsQuietUpTo = 1000;

struct PrintOutcome
{
    int exitCode = ExitStatus::success;
    QString error; // one line for standard error, without the program's name; empty on success
};

// One sheet per character file, in the order given, into the PDF at output. The PDF is written beside output
// under a temporary name and takes its place only once complete: on any failure nothing is written and a file
// already at output stays as it was. For more than 1,000 files a progress line goes to progress, when not null.
PrintOutcome printCharacterFiles(const QStringList& files, const QString& output, PaperSize paper, std::FILE* progress);
