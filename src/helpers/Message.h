// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// A message box as the program describes it: text, title and a style number that adds up the buttons
// (0 OK, 4 Yes and No), the icon (16 stop, 48 exclamation, 64 information) and the default button (256: the second).
struct Message
{
    QString text;
    QString title;
    int style = 0;

    friend bool operator==(const Message&, const Message&) = default;
};

namespace MessageStyle {
// The parts a style adds up, and the masks that take it apart again.
inline constexpr int buttonsMask = 15;
inline constexpr int okButton = 0;
inline constexpr int yesNoButtons = 4;
inline constexpr int iconMask = 112;
inline constexpr int stopIcon = 16;
inline constexpr int questionIcon = 32;
inline constexpr int exclamationIcon = 48;
inline constexpr int informationIcon = 64;
inline constexpr int secondButtonDefault = 256;

// The styles the program shows.
inline constexpr int stop = stopIcon | okButton;
// Exclamation icon with button code 15, which names no standard set of buttons; shown with OK.
inline constexpr int exclamation = exclamationIcon | 15;
// Exclamation icon with OK: the program's own warnings.
inline constexpr int exclamationOk = exclamationIcon | okButton;
inline constexpr int information = informationIcon | okButton;
inline constexpr int yesNoInformationDefaultNo = yesNoButtons | informationIcon | secondButtonDefault;
} // namespace MessageStyle

namespace MessageAnswer {
inline constexpr int ok = 1;
inline constexpr int yes = 6;
inline constexpr int no = 7;
} // namespace MessageAnswer

// Shows a modal box and returns the answer. Production shows a QMessageBox; tests script the answers.
class MessagePresenter
{
public:
    virtual ~MessagePresenter() = default;
    virtual int present(const Message& message) = 0;
};
