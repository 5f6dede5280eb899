// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QIcon>
#include <QRect>

class QWidget;

// Window layouts are drawn up in twips; 15 twips make one device-independent pixel, and Qt scales pixels on
// high-DPI screens.
constexpr int twips(int value)
{
    return (value + 7) / 15;
}

constexpr QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

// A window with a fixed single border, a close box and no minimize or maximize button.
inline constexpr Qt::WindowFlags fixedSingleBorder = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                     Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

// Debian's fonts-wine keeps "MS Sans Serif" and "Tahoma" in a folder of its own that fontconfig does not search;
// this makes them known to the program when they are there.
void loadClassicFonts();

// "MS Sans Serif" at the given point size where it has that size, otherwise Tahoma or a close sans font.
QFont classicFont(qreal pointSize = 8);

// Puts a control at a place and size given in twips.
void placeInTwips(QWidget* widget, int left, int top, int width, int height);

// The icon shared by the title window and the sheet, and the name generator's own.
QIcon appIcon();
QIcon nameGenIcon();
