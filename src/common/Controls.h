// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ClassicLook.h"

#include <QLatin1String>
#include <QString>

class CaptionButton;
class QLabel;

// Creates a control with its objectName at a place and size given in twips.
template <typename Widget>
Widget* makeControl(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(QLatin1String(name));
    placeInTwips(widget, left, top, width, height);
    return widget;
}

// A left-aligned plain-text label, in the window's font or "MS Sans Serif" at the given point size. Where the
// font draws the caption wider than the layout planned, the label runs on to the right instead of cutting it off.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height,
                  qreal pointSize = 0);

// A button whose caption wraps when it is wider than the button; Enter presses it while it has the focus.
CaptionButton* makeButton(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                          int height);
