// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "widgets/ClassicLook.h"
#include "widgets/TypedTextBox.h"

#include <QLatin1String>
#include <QSignalBlocker>
#include <QString>

class CaptionButton;
class QLabel;
class QLineEdit;
class QTextDocument;

// Creates a control with its objectName at a place and size given in twips.
template <typename Widget>
Widget* makeControl(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(QLatin1String(name));
    placeInTwips(widget, left, top, width, height);
    return widget;
}

// Where the font draws a control's caption wider than the layout planned, the control runs on to the right
// instead of cutting the caption off.
void runOnToFitCaption(QWidget* control);

// A left-aligned plain-text label, in the window's font or "MS Sans Serif" at the given point size, that runs on
// to fit its caption.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height,
                  qreal pointSize = 0);

// A button whose caption wraps when it is wider than the button; Enter presses it while it has the focus.
CaptionButton* makeButton(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                          int height);

// A one-line text box that takes a text of any length.
QLineEdit* makeLineEdit(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                        int height);

// A several-line text box that keeps its text as typed, with its scroll bar always shown; Tab leaves it.
TypedPlainTextEdit* makeTextArea(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                                 int height);

// Centres each line of a text box's text.
void centreText(QTextDocument* document);

// Sets a control's text from the record without raising its change handler, and only when it differs, so the
// caret of a box the player is typing in stays where it is.
void showText(QLineEdit* edit, const QString& text);

// Compared as typed: a no-break space read back as a plain space would count as a change and reset the box.
template <typename Box> void showText(TypedTextBox<Box>* edit, const QString& text)
{
    if (edit->typedText() == text)
        return;
    const QSignalBlocker blocker(edit);
    edit->setPlainText(text);
}

void showText(QLabel* label, const QString& text);
