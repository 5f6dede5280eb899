// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "character/CharacterSheet.h"
#include "helpers/Message.h"
#include "helpers/Services.h"
#include "widgets/TypedTextBox.h"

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

    // Event handlers, one per event of the sheet, named after the control or menu entry and the event.
    void Text1_Change();    // the name changed: the file name follows it
    void Command1_Click();  // "Roll": the six ability scores
    void VScroll1_Change(); // the race scroller moved
    void Command3_Click();  // "Roll For Class"
    void Command4_Click();  // "Roll For HP"
    void Command5_Click();  // "Max": the most hit points
    void Command2_Click();  // "Save": the button's layout of the file
    void Command6_Click();  // "Random Name": opens the name generator
    void Option1_Click();   // "Lawful"
    void Option2_Click();   // "Neutral", between law and chaos
    void Option3_Click();   // "Chaotic"
    void Option4_Click();   // "Good"
    void Option5_Click();   // "Neutral", between good and evil
    void Option6_Click();   // "Evil"
    void save_Click();      // File > "Save": the menu's layout of the file
    void about_Click();     // File > "About"
    void exit_Click();      // File > "Exit"
    void mm_Click();        // Window > "Main Menu"
    void namegen_Click();   // Window > "NameGen"

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // Controls carry the names they were given, which tests find them by; every other member ends in "_".
    Services services_;
    CharacterSheet sheet_;
    QPointer<NameGenWindow> nameGen_;

    TypedTextEdit* Text1 = nullptr;      // the character's name
    QLineEdit* Text2 = nullptr;          // the file name
    TypedPlainTextEdit* Text3 = nullptr; // the description
    TypedPlainTextEdit* Text4 = nullptr; // the background
    QLineEdit* Text5 = nullptr;          // the age
    QLineEdit* Text6 = nullptr;          // the sex
    QLineEdit* Text7 = nullptr;          // the level
    // The six scores in Ability order: Label7, Label12, Label11, Label10, Label9 and Label8.
    std::array<QLabel*, abilityCount> abilityLabels_{};
    QLabel* Label13 = nullptr;       // the class name
    QLabel* Label14 = nullptr;       // the hit points
    QLabel* Label17 = nullptr;       // the class number, never shown
    QLabel* Label20 = nullptr;       // the race
    QLabel* Label22 = nullptr;       // the law and chaos alignment
    QLabel* Label23 = nullptr;       // the good and evil alignment
    QScrollBar* VScroll1 = nullptr;  // the race scroller
    QPushButton* Command1 = nullptr; // "Roll"
    QPushButton* Command2 = nullptr; // "Save"
    QPushButton* Command3 = nullptr; // "Roll For Class"
    QPushButton* Command4 = nullptr; // "Roll For HP"
    QPushButton* Command5 = nullptr; // "Max"
    QPushButton* Command6 = nullptr; // "Random Name"
    QGroupBox* Frame1 = nullptr;     // "Alignment": law and chaos
    QGroupBox* Frame2 = nullptr;     // "Alignment": good and evil
    // Option1 to Option6, at index 0 to 5.
    std::array<QRadioButton*, 6> options_{};
    QList<QAction*> menuActions_;
};
