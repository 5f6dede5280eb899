// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

#include <array>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class RandomSource;

// The name generator, form3: "Random Name Gen" draws a bank and starts that bank's timer; the timer's first
// tick draws an entry of the bank and shows it in Text1. A timer that is running stands for a draw still to be
// made, so the window keeps no other state.
//
// It is a top-level window of its own (no parent), so hiding the sheet never hides it. Closing it through the
// close box deletes it with its pending timers; whoever opens it should hold it in a QPointer, create it anew
// when that is null, and delete a live one before the random source goes away.
class NameGenWindow : public QWidget
{
    Q_OBJECT

public:
    explicit NameGenWindow(RandomSource& random);

    // Event handlers, named after the control and the event; a tick can also be called directly.
    void Command1_Click(); // "Random Name Gen": draws a bank and starts its timer
    void Command2_Click(); // "Close NameGen"
    void Timer1_Timer();   // a tick of bank 1's timer: draws an entry of that bank
    void Timer2_Timer();   // the same for bank 2
    void Timer3_Timer();   // bank 3
    void Timer4_Timer();   // bank 4
    void Timer5_Timer();   // bank 5
    void Timer6_Timer();   // bank 6

private:
    void createControls();
    void createBankTimers();
    void connectControls();
    void drawFromBank(int bankNumber);
    QTimer* bankTimer(int bankNumber) const;

    // Controls carry the names they were given, which tests find them by; every other member ends in "_".
    RandomSource& random_;
    QLabel* Label1 = nullptr;        // the note about the list of names
    QPushButton* Command1 = nullptr; // "Random Name Gen"
    QPlainTextEdit* Text1 = nullptr; // the drawn name
    QPushButton* Command2 = nullptr; // "Close NameGen"
    // Timer1 to Timer6: the timer of bank k sits at index k - 1.
    std::array<QTimer*, 6> bankTimers_{};
};
