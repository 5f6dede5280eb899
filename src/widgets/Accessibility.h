// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QWidget;

// Gives a control the name a screen reader announces, and what it does where its name alone would not say.
void nameForScreenReaders(QWidget* control, const QString& name, const QString& description = {});

// Tells what a captioned control (a button, an option) does; its caption is already the name announced.
void describeForScreenReaders(QWidget* control, const QString& description);

// Renames a control whose value changed; an unchanged name is left alone, so a refresh after every key press
// does not make screen readers announce it again.
void renameForScreenReaders(QWidget* control, const QString& name);

// Shows where the focus is from the moment a window opens, as classic desktops do. Qt otherwise draws the focus
// only after the first Tab, and forgets it again each time the window is shown.
void showFocusFromTheStart(QWidget* window);

// Makes a window that is a plain widget known to screen readers as a window, as a main window is, rather than as
// a nameless panel.
void announceAsWindow(QWidget* window);

// Takes a control that the player never sees out of the tree that screen readers walk. Call it before the window
// is first shown.
void hideFromScreenReaders(QWidget* control);
