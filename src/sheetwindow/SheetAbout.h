// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The sheet's About box: how to make a character here, in the order the buttons go.
inline QString sheetAboutText()
{
    return QStringLiteral(
        "To make a character, press Roll for the six ability scores, pick a race with the arrows beside it, then "
        "press Roll For Class. Set the hit points with Roll For HP, or with Max for the most the class can have at "
        "its level. Choose an alignment in each of the two boxes, type the name and the rest, and keep the "
        "character with Save or File > Save.");
}
