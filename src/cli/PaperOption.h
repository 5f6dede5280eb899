// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "pdf/PaperSize.h"

#include <QCommandLineOption>
#include <QString>

#include <optional>

class QCommandLineParser;

// --paper a4|letter, for the commands that write PDFs.
QCommandLineOption paperOption();

// The paper the option names, or the user's default when it is not given; or the problem naming the option.
std::optional<QString> readPaper(const QCommandLineParser& parser, PaperSize& into);
