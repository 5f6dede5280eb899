// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "helpers/Services.h"

#include <QWidget>

#include <memory>

class QPushButton;
class QTimer;
class SheetWindow;

// The title window, Form1: opens the character sheet, shows the About box, offers the author's web page and ends
// the program. It owns the sheet, which it creates on the first "Start" and afterwards only shows again.
class TitleWindow : public QWidget
{
    Q_OBJECT

public:
    explicit TitleWindow(const Services& services, QWidget* parent = nullptr);
    ~TitleWindow() override;

    SheetWindow* sheetWindow() const { return sheet_.get(); }

private:
    // Event handlers, named after the control and the event.
    void Command1_Click(); // "Start": opens the sheet
    void Command2_Click(); // "Exit"
    void Command3_Click(); // "About"
    void Command4_Click(); // "Go to Mossgrove's Webpage"
    void showTitle();
    void endProgram();

    void closeEvent(QCloseEvent* event) override;

    // Controls carry the names they were given, which tests find them by; every other member ends in "_".
    Services services_;
    std::unique_ptr<SheetWindow> sheet_;
    QTimer* Timer1 = nullptr; // kept for its place in the window; never started
};
