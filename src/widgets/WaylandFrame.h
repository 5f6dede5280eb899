// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// On a Wayland desktop that leaves the window frames to the programs (GNOME, Weston), gives the window a title bar
// and border of the program's own, with only the buttons its window flags ask for and resizing only where its
// size is not fixed. Qt's own frame there always offers minimize, maximize and resizing, and clips a title that
// would fit beside its buttons. Elsewhere (X11, a Wayland desktop that draws the frames itself) it does nothing.
// Call it once the window is built, before it is first shown; the window's client area keeps its size.
void frameForWayland(QWidget* window);
