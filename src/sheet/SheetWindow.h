// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CharacterSheet.h"
#include "Message.h"
#include "Services.h"
#include "TypedTextBox.h"

#include <QMainWindow>
#include <QPointer>

#include <optional>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class NameGenWindow;

// The character sheet, form2. It binds its controls to the CharacterSheet record, routes each event to its handler
// and, after every handler, shows the record again. The rules themselves live in plain functions.
class SheetWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit SheetWindow(const Services& services, QWidget* parent = nullptr);
    ~SheetWindow() override;

    const CharacterSheet& sheet() const { return sheet_; }
    NameGenWindow* nameGenerator() const;

signals:
    void mainMenuRequested();
    void exitRequested();

private:
    // The controls in groups, each in the order they stack and reach screen readers; then what joins them.
    void createNameAndLevel(QWidget* client);
    void createAbilityRows(QWidget* client);
    void createRaceClassAndHitPoints(QWidget* client);
    void createTextBoxes(QWidget* client);
    void createAlignmentFrames(QWidget* client);
    void createFileNameAndSave(QWidget* client);
    void connectControls();
    void createMenus();
    void setFocusOrder();
    void refresh();
    // Part of every refresh: the names screen readers announce for the labels and the scroller that show values.
    void showForScreenReaders();
    void present(const std::optional<Message>& message);
    // An option of an alignment frame became the selected one: its caption becomes the frame's alignment.
    void chooseAlignment(int option, QString& alignment);

    // Event handlers, one per event of the sheet.
    void Text1_Change();
    void Command1_Click();
    void VScroll1_Change();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command2_Click();
    void Command6_Click();
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Option4_Click();
    void Option5_Click();
    void Option6_Click();
    void save_Click();
    void about_Click();
    void exit_Click();
    void mm_Click();
    void namegen_Click();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    Services services_;
    CharacterSheet sheet_;
    QPointer<NameGenWindow> nameGen_;

    TypedTextEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    TypedPlainTextEdit* Text3 = nullptr;
    TypedPlainTextEdit* Text4 = nullptr;
    QLineEdit* Text5 = nullptr;
    QLineEdit* Text6 = nullptr;
    QLineEdit* Text7 = nullptr;
    std::array<QLabel*, abilityCount> abilityLabels{};
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* Label20 = nullptr;
    QLabel* Label22 = nullptr;
    QLabel* Label23 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    std::array<QRadioButton*, 6> options{};
    QList<QAction*> menuActions;
};
