// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The text as one line of a message: tab, LF and CR as \t, \n and \r, other control characters and the Unicode line
// and paragraph separators as \uXXXX, so a name or line with a break in it cannot pass for two. With a limit, a
// longer text is cut there and ends in "...".
QString withVisibleControls(const QString& text, qsizetype limit = -1);
