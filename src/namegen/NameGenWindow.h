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

    void Command1_Click();
    void Command2_Click();
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();
    void Timer4_Timer();
    void Timer5_Timer();
    void Timer6_Timer();

private:
    void drawFromBank(int bankNumber);
    QTimer* bankTimer(int bankNumber) const;

    RandomSource& random_;
    QLabel* Label1;
    QPushButton* Command1;
    QPlainTextEdit* Text1;
    QPushButton* Command2;
    // Timer1 to Timer6: the timer of bank k sits at index k - 1.
    std::array<QTimer*, 6> bankTimers_{};
};
