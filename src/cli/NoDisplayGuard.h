// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Watches the window platform start: made just before QApplication and let go once it exists. Qt ends a program
// whose platform plugin finds no display with a fatal message and an abort; while a guard lives, that ends the
// program with one line on standard error, saying there is no display and that the commands need none, and exit
// status 1. Qt's other messages meanwhile are held back and passed on when the guard goes, so a window that opens
// loses none of them, and one that cannot open does not bury the line under them.
class NoDisplayGuard
{
public:
    NoDisplayGuard();
    ~NoDisplayGuard();
    NoDisplayGuard(const NoDisplayGuard&) = delete;
    NoDisplayGuard& operator=(const NoDisplayGuard&) = delete;
};
