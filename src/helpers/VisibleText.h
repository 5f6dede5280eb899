// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>
#include <QString>

// The text as one line of a message that shows everything it holds: tab, LF and CR as \t, \n and \r; other
// control characters, the Unicode line and paragraph separators, the invisible marks that turn the direction of
// text (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069), the byte-order mark U+FEFF and half a surrogate
// pair as \uXXXX. So a name or line with a break in it cannot pass for two, and one that shows reversed or looks
// like another cannot pass for it. With a limit, a longer text is cut there and ends in "...".
QString withVisibleControls(const QString& text, qsizetype limit = -1);

// Bytes that should be UTF-8 text (a file name, an argument) shown the same way; a byte that is not part of
// well-formed UTF-8 shows as \xHH.
QString withVisibleBytes(QByteArrayView bytes);
