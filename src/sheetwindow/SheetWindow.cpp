// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sheetwindow/SheetWindow.h"

#include "character/Alignment.h"
#include "charfile/CharacterFile.h"
#include "namegenwindow/NameGenWindow.h"
#include "rules/AbilityRoll.h"
#include "rules/CharacterName.h"
#include "rules/ClassDraw.h"
#include "rules/HitPoints.h"
#include "sheetwindow/SaveMessage.h"
#include "sheetwindow/SheetAbout.h"
#include "widgets/Accessibility.h"
#include "widgets/ArrowsOnlyScrollStyle.h"
#include "widgets/CaptionButton.h"
#include "widgets/ClassicLook.h"
#include "widgets/Controls.h"
#include "widgets/MenuShortcutsFirst.h"
#include "widgets/OptionIndicatorStyle.h"
#include "widgets/TextBoxFrameStyle.h"
#include "widgets/TypedTextBox.h"
#include "widgets/WaylandFrame.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextEdit>

namespace {

// What a screen reader says for a label that shows a value: what the value is and the value, or that there is
// none yet while the label still shows its starting text ("Class", "HP", "Alignment").
QString spokenValue(const QString& what, const QString& shown, const QString& startText, const QString& none)
{
    return what + u' ' + (shown == startText ? none : shown);
}

} // namespace

SheetWindow::SheetWindow(const Services& services, QWidget* parent) : QMainWindow(parent), services_(services)
{
    setObjectName(QStringLiteral("form2"));
    setWindowTitle(QStringLiteral("Rollwright 3.1"));
    setWindowIcon(appIcon());
    setWindowFlags(fixedSingleBorder);
    setFont(classicFont());
    showFocusFromTheStart(this);
    // The title window bears the same title; a screen reader tells the two apart by this name.
    setAccessibleName(QStringLiteral("Rollwright 3.1 character sheet"));

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(twips(7110), twips(7500));
    setCentralWidget(client);
    createNameAndLevel(client);
    createAbilityRows(client);
    createRaceClassAndHitPoints(client);
    createTextBoxes(client);
    createAlignmentFrames(client);
    createFileNameAndSave(client);
    connectControls();
    createMenus();
    setFocusOrder();
    refresh();

    const int menuHeight = menuBar()->sizeHint().height();
    setGeometry(twips(1995), twips(2175), twips(7110), twips(7500) + menuHeight);
    setFixedSize(size());
    Text1->setFocus();
    frameForWayland(this);
}

SheetWindow::~SheetWindow()
{
    // The generator is a window of its own, not a child; it goes when the sheet goes.
    delete nameGen_.data();
}

NameGenWindow* SheetWindow::nameGenerator() const
{
    return nameGen_.data();
}

void SheetWindow::createNameAndLevel(QWidget* client)
{
    Text1 = makeControl<TypedTextEdit>(client, "Text1", 480, 120, 5415, 480);
    Text1->setAcceptRichText(false);
    Text1->setFont(classicFont(13.5));
    Text1->setTabChangesFocus(true);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    centreText(Text1->document());
    Text1->setPlainText(sheet_.characterName);
    nameForScreenReaders(Text1, QStringLiteral("Character name"));

    Command6 = makeButton(client, "Command6", QStringLiteral("Random Name"), 6120, 120, 975, 495);
    describeForScreenReaders(Command6, QStringLiteral("Opens the name generator"));
    QLabel* levelCaption = makeLabel(client, "Label24", QStringLiteral("Level:"), 480, 840, 615, 255);
    Text7 = makeLineEdit(client, "Text7", sheet_.level, 960, 840, 375, 285);
    // A caption beside a box is its label for assistive technology too; no caption has an access key.
    levelCaption->setBuddy(Text7);
    nameForScreenReaders(Text7, QStringLiteral("Level"));
}

void SheetWindow::createAbilityRows(QWidget* client)
{
    struct AbilityRow
    {
        const char* captionName;
        int captionWidth;
        const char* valueName;
        Ability ability;
        int top;
    };
    const AbilityRow rows[] = {
        {"Label1", 1095, "Label7", Ability::Strength, 1440},
        {"Label6", 1095, "Label12", Ability::Dexterity, 1800},
        {"Label5", 1335, "Label11", Ability::Constitution, 2160},
        {"Label4", 1335, "Label10", Ability::Intelligence, 2520},
        {"Label3", 1095, "Label9", Ability::Wisdom, 2880},
        {"Label2", 1095, "Label8", Ability::Charisma, 3240},
    };
    for (const AbilityRow& row : rows) {
        makeLabel(client, row.captionName, abilityName(row.ability) + u':', 120, row.top, row.captionWidth, 375, 12);
        abilityLabels_[index(row.ability)] =
            makeLabel(client, row.valueName, sheet_.abilityText(row.ability), 1560, row.top, 495, 375, 18);
    }
}

void SheetWindow::createRaceClassAndHitPoints(QWidget* client)
{
    Command1 = makeButton(client, "Command1", QStringLiteral("Roll"), 360, 3720, 1335, 255);
    describeForScreenReaders(Command1, QStringLiteral("Rolls the six ability scores"));
    Label20 = makeLabel(client, "Label20", sheet_.race, 600, 4200, 735, 255);
    VScroll1 = makeControl<QScrollBar>(client, "VScroll1", 1200, 4200, 135, 255);
    VScroll1->setOrientation(Qt::Vertical);
    VScroll1->setRange(1, 6);
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(1);
    VScroll1->setValue(sheet_.raceIndex);
    VScroll1->setFocusPolicy(Qt::StrongFocus);
    auto* arrowsOnly = new ArrowsOnlyScrollStyle;
    arrowsOnly->setParent(VScroll1);
    VScroll1->setStyle(arrowsOnly);
    VScroll1->setToolTip(QStringLiteral("Race"));
    VScroll1->setAccessibleDescription(QStringLiteral("The up and down arrow keys change the race"));

    Label13 = makeLabel(client, "Label13", sheet_.className, 600, 4800, 855, 255);
    Command3 = makeButton(client, "Command3", QStringLiteral("Roll For Class"), 360, 5040, 1335, 255);
    describeForScreenReaders(Command3, QStringLiteral("Draws a class that the scores and race allow"));
    Label14 = makeLabel(client, "Label14", sheet_.hitPointsText, 720, 5760, 855, 255);
    Command4 = makeButton(client, "Command4", QStringLiteral("Roll For HP"), 240, 6000, 1095, 255);
    describeForScreenReaders(Command4, QStringLiteral("Rolls the hit points for the class and level"));
    Command5 = makeButton(client, "Command5", QStringLiteral("Max"), 1320, 6000, 735, 255);
    describeForScreenReaders(Command5, QStringLiteral("Gives the most hit points the class and level allow"));
}

void SheetWindow::createTextBoxes(QWidget* client)
{
    QLabel* ageCaption = makeLabel(client, "Label18", QStringLiteral("Age"), 360, 6720, 495, 255);
    Text5 = makeLineEdit(client, "Text5", sheet_.age, 960, 6720, 855, 285);
    ageCaption->setBuddy(Text5);
    nameForScreenReaders(Text5, QStringLiteral("Age"));
    QLabel* sexCaption = makeLabel(client, "Label19", QStringLiteral("Sex"), 360, 7080, 495, 255);
    Text6 = makeLineEdit(client, "Text6", sheet_.sex, 960, 7080, 855, 285);
    sexCaption->setBuddy(Text6);
    nameForScreenReaders(Text6, QStringLiteral("Sex"));

    auto* line = new QFrame(client);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(twips(2520) - 1, twips(360), 3, twips(7560 - 360));
    // A drawn line lies beneath the controls, never across the name box.
    line->lower();

    QLabel* descriptionCaption = makeLabel(client, "Label15", QStringLiteral("Description:"), 2880, 720, 1335, 255);
    // The class number is a working value of the class draw: created before the description box, which is then
    // drawn over it, and hidden as well, so the player never sees it, nor hears it.
    Label17 = makeLabel(client, "Label17", sheet_.classNumber, 5760, 1080, 495, 255);
    Label17->hide();
    hideFromScreenReaders(Label17);
    Text3 = makeTextArea(client, "Text3", sheet_.description, 2880, 960, 3975, 1575);
    descriptionCaption->setBuddy(Text3);
    nameForScreenReaders(Text3, QStringLiteral("Description"));
    QLabel* backgroundCaption = makeLabel(client, "Label16", QStringLiteral("Background:"), 2880, 2760, 1095, 375);
    Text4 = makeTextArea(client, "Text4", sheet_.background, 2880, 3000, 3975, 1575);
    backgroundCaption->setBuddy(Text4);
    auto* boxFrames = new TextBoxFrameStyle;
    boxFrames->setParent(this);
    for (QWidget* box : std::initializer_list<QWidget*>{Text1, Text3, Text4})
        box->setStyle(boxFrames);
    nameForScreenReaders(Text4, QStringLiteral("Background"));
}

void SheetWindow::createAlignmentFrames(QWidget* client)
{
    Frame1 = makeControl<QGroupBox>(client, "Frame1", 3000, 4680, 1695, 1455);
    Frame1->setTitle(QStringLiteral("Alignment"));
    Frame2 = makeControl<QGroupBox>(client, "Frame2", 5040, 4680, 1695, 1455);
    Frame2->setTitle(QStringLiteral("Alignment"));
    // Both frames read "Alignment"; a screen reader tells them, and their two "Neutral" options, apart by axis.
    nameForScreenReaders(Frame1, QStringLiteral("Law and chaos alignment"));
    nameForScreenReaders(Frame2, QStringLiteral("Good and evil alignment"));
    // The caption sits on the frame's top edge, as the option positions inside the frame expect; drawn above it,
    // it would push the edge down onto the first option.
    for (QGroupBox* frame : {Frame1, Frame2})
        frame->setStyleSheet(
            QStringLiteral("QGroupBox { border: 1px solid palette(mid); margin-top: 6px; }"
                           "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }"));
    struct OptionLayout
    {
        QGroupBox* frame;
        const char* name;
        QLatin1String caption;
        int top;
        int width;
        int height;
    };
    const OptionLayout optionLayouts[] = {
        {Frame1, "Option1", lawChaosAlignments[0], 240, 1215, 255},
        {Frame1, "Option2", lawChaosAlignments[1], 600, 975, 375},
        {Frame1, "Option3", lawChaosAlignments[2], 1080, 1215, 255},
        {Frame2, "Option4", goodEvilAlignments[0], 240, 975, 375},
        {Frame2, "Option5", goodEvilAlignments[1], 720, 855, 195},
        {Frame2, "Option6", goodEvilAlignments[2], 1080, 855, 255},
    };
    auto* indicatorFit = new OptionIndicatorStyle;
    indicatorFit->setParent(this);
    for (int i = 0; i < 6; ++i) {
        const OptionLayout& planned = optionLayouts[i];
        options_[i] =
            makeControl<QRadioButton>(planned.frame, planned.name, 120, planned.top, planned.width, planned.height);
        options_[i]->setStyle(indicatorFit);
        options_[i]->setText(planned.caption);
        describeForScreenReaders(options_[i], planned.frame->accessibleName());
        // Like a label, an option whose caption is wider than planned runs on instead of cutting it off.
        if (options_[i]->sizeHint().width() > options_[i]->width())
            options_[i]->resize(options_[i]->sizeHint().width(), options_[i]->height());
    }

    Label22 = makeLabel(client, "Label22", sheet_.lawChaosAlignment, 3960, 6240, 855, 255);
    Label23 = makeLabel(client, "Label23", sheet_.goodEvilAlignment, 5040, 6240, 735, 255);
}

void SheetWindow::createFileNameAndSave(QWidget* client)
{
    Text2 = makeLineEdit(client, "Text2", sheet_.fileName, 3840, 6600, 1815, 375);
    nameForScreenReaders(Text2, QStringLiteral("File name"));
    Command2 = makeButton(client, "Command2", QStringLiteral("Save"), 3840, 7080, 1815, 375);
    describeForScreenReaders(Command2, QStringLiteral("Saves the character to the file named in the File name box"));
}

void SheetWindow::connectControls()
{
    // The player's edits go into the record before any handler runs.
    connect(Text1, &QTextEdit::textChanged, this, &SheetWindow::Text1_Change);
    connect(Text2, &QLineEdit::textChanged, this, [this](const QString& text) { sheet_.fileName = text; });
    connect(Text3, &QPlainTextEdit::textChanged, this, [this] { sheet_.description = Text3->typedText(); });
    connect(Text4, &QPlainTextEdit::textChanged, this, [this] { sheet_.background = Text4->typedText(); });
    connect(Text5, &QLineEdit::textChanged, this, [this](const QString& text) { sheet_.age = text; });
    connect(Text6, &QLineEdit::textChanged, this, [this](const QString& text) { sheet_.sex = text; });
    connect(Text7, &QLineEdit::textChanged, this, [this](const QString& text) { sheet_.level = text; });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int value) {
        sheet_.raceIndex = qint16(value);
        VScroll1_Change();
    });

    connect(Command1, &QPushButton::clicked, this, &SheetWindow::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &SheetWindow::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &SheetWindow::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &SheetWindow::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &SheetWindow::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &SheetWindow::Command6_Click);

    void (SheetWindow::*optionHandlers[6])() = {&SheetWindow::Option1_Click, &SheetWindow::Option2_Click,
                                                &SheetWindow::Option3_Click, &SheetWindow::Option4_Click,
                                                &SheetWindow::Option5_Click, &SheetWindow::Option6_Click};
    for (int i = 0; i < 6; ++i) {
        // toggled fires for mouse and keyboard alike, and not when the selected option is clicked again.
        connect(options_[i], &QRadioButton::toggled, this, [this, handler = optionHandlers[i]](bool selected) {
            if (selected)
                (this->*handler)();
        });
    }
}

void SheetWindow::createMenus()
{
    auto addEntry = [this](QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut,
                           bool enabled) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(shortcut);
        action->setEnabled(enabled);
        menuActions_.append(action);
        return action;
    };

    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("file"));
    connect(addEntry(file, "save", QStringLiteral("Save"), QKeySequence(Qt::CTRL | Qt::Key_S), true),
            &QAction::triggered, this, &SheetWindow::save_Click);
    connect(addEntry(file, "about", QStringLiteral("About"), QKeySequence(Qt::CTRL | Qt::Key_A), true),
            &QAction::triggered, this, &SheetWindow::about_Click);
    connect(addEntry(file, "exit", QStringLiteral("Exit"), QKeySequence(Qt::CTRL | Qt::Key_Q), true),
            &QAction::triggered, this, &SheetWindow::exit_Click);

    QMenu* win = menuBar()->addMenu(QStringLiteral("Window"));
    win->setObjectName(QStringLiteral("win"));
    connect(addEntry(win, "mm", QStringLiteral("Main Menu"), QKeySequence(Qt::CTRL | Qt::Key_M), true),
            &QAction::triggered, this, &SheetWindow::mm_Click);
    connect(addEntry(win, "namegen", QStringLiteral("NameGen"), QKeySequence(Qt::CTRL | Qt::Key_N), true),
            &QAction::triggered, this, &SheetWindow::namegen_Click);
    // Neither window these name exists; the entries stay greyed for the whole run.
    addEntry(win, "cv", QStringLiteral("Char Viewer"), QKeySequence(Qt::CTRL | Qt::Key_C), false);
    addEntry(win, "equ", QStringLiteral("Equipment"), QKeySequence(), false);

    auto* shortcutsFirst = new MenuShortcutsFirst(menuActions_, this);
    for (QWidget* box : std::initializer_list<QWidget*>{Text1, Text2, Text3, Text4, Text5, Text6, Text7})
        shortcutsFirst->watch(box);
}

void SheetWindow::setFocusOrder()
{
    const QList<QWidget*> order = {Text1,       Command1,    Text2,       Command2,    Command3,
                                   Command4,    Text3,       Text4,       Text5,       Text6,
                                   Command5,    VScroll1,    options_[0], options_[1], options_[2],
                                   options_[3], options_[4], options_[5], Text7,       Command6};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void SheetWindow::refresh()
{
    showText(Text1, sheet_.characterName);
    showText(Text2, sheet_.fileName);
    showText(Text3, sheet_.description);
    showText(Text4, sheet_.background);
    showText(Text5, sheet_.age);
    showText(Text6, sheet_.sex);
    showText(Text7, sheet_.level);
    for (int i = 0; i < abilityCount; ++i)
        showText(abilityLabels_[i], sheet_.abilityTexts[i]);
    showText(Label13, sheet_.className);
    showText(Label14, sheet_.hitPointsText);
    showText(Label17, sheet_.classNumber);
    showText(Label20, sheet_.race);
    showText(Label22, sheet_.lawChaosAlignment);
    showText(Label23, sheet_.goodEvilAlignment);
    if (VScroll1->value() != sheet_.raceIndex) {
        const QSignalBlocker blocker(VScroll1);
        VScroll1->setValue(sheet_.raceIndex);
    }
    Command3->setEnabled(sheet_.rollForClassEnabled);
    Command4->setEnabled(sheet_.rollForHpEnabled);
    Command5->setEnabled(sheet_.maxEnabled);
    Command2->setEnabled(sheet_.saveEnabled);
    showForScreenReaders();
}

void SheetWindow::showForScreenReaders()
{
    static const CharacterSheet initial;
    for (int i = 0; i < abilityCount; ++i)
        renameForScreenReaders(abilityLabels_[i], abilityName(allAbilities[i]) + u' ' + sheet_.abilityTexts[i]);
    const QString race = QStringLiteral("Race ") + sheet_.race;
    renameForScreenReaders(Label20, race);
    renameForScreenReaders(VScroll1, race);
    renameForScreenReaders(Label13, spokenValue(QStringLiteral("Class"), sheet_.className, initial.className,
                                                QStringLiteral("not drawn yet")));
    renameForScreenReaders(Label14, spokenValue(QStringLiteral("Hit points"), sheet_.hitPointsText,
                                                initial.hitPointsText, QStringLiteral("not rolled yet")));
    renameForScreenReaders(Label22, spokenValue(Frame1->accessibleName(), sheet_.lawChaosAlignment,
                                                initial.lawChaosAlignment, QStringLiteral("not chosen yet")));
    renameForScreenReaders(Label23, spokenValue(Frame2->accessibleName(), sheet_.goodEvilAlignment,
                                                initial.goodEvilAlignment, QStringLiteral("not chosen yet")));
}

void SheetWindow::present(const std::optional<Message>& message)
{
    if (message)
        services_.presenter.present(*message);
}

void SheetWindow::Text1_Change()
{
    const QString name = Text1->typedText();
    // QTextEdit also signals changes of format alone; only a change of the name itself renames the file.
    if (name == sheet_.characterName)
        return;
    nameCharacter(sheet_, name);
    refresh();
}

void SheetWindow::Command1_Click()
{
    rollAbilities(sheet_, services_.random);
    refresh();
}

void SheetWindow::VScroll1_Change()
{
    changeRace(sheet_);
    refresh();
}

void SheetWindow::Command3_Click()
{
    const std::optional<Message> message = drawClass(sheet_, services_.random);
    refresh();
    present(message);
}

void SheetWindow::Command4_Click()
{
    const std::optional<Message> message = rollHitPoints(sheet_, services_.random);
    refresh();
    present(message);
}

void SheetWindow::Command5_Click()
{
    const std::optional<Message> message = maximiseHitPoints(sheet_);
    refresh();
    present(message);
}

void SheetWindow::Command2_Click()
{
    present(saveMessage(saveCharacter(sheet_, FileLayout::ButtonSave)));
}

void SheetWindow::save_Click()
{
    present(saveMessage(saveCharacter(sheet_, FileLayout::MenuSave)));
}

void SheetWindow::Command6_Click()
{
    if (!nameGen_) {
        nameGen_ = new NameGenWindow(services_.random);
        nameGen_->installEventFilter(this);
    }
    nameGen_->show();
    nameGen_->raise();
    nameGen_->activateWindow();
}

void SheetWindow::namegen_Click()
{
    // A menu entry named after the generator opens it, as "Random Name" does.
    Command6_Click();
}

void SheetWindow::chooseAlignment(int option, QString& alignment)
{
    if (options_[option]->isChecked())
        alignment = options_[option]->text();
    refresh();
}

void SheetWindow::Option1_Click()
{
    chooseAlignment(0, sheet_.lawChaosAlignment);
}

void SheetWindow::Option2_Click()
{
    chooseAlignment(1, sheet_.lawChaosAlignment);
}

void SheetWindow::Option3_Click()
{
    chooseAlignment(2, sheet_.lawChaosAlignment);
}

void SheetWindow::Option4_Click()
{
    chooseAlignment(3, sheet_.goodEvilAlignment);
}

void SheetWindow::Option5_Click()
{
    chooseAlignment(4, sheet_.goodEvilAlignment);
}

void SheetWindow::Option6_Click()
{
    chooseAlignment(5, sheet_.goodEvilAlignment);
}

void SheetWindow::about_Click()
{
    services_.presenter.present({sheetAboutText(), QStringLiteral("About"), MessageStyle::information});
}

void SheetWindow::exit_Click()
{
    emit exitRequested();
}

void SheetWindow::mm_Click()
{
    hide();
    emit mainMenuRequested();
}

bool SheetWindow::eventFilter(QObject* watched, QEvent* event)
{
    // When the generator goes, the keyboard comes back to the sheet, as a window manager would hand it back;
    // without one, a player without a mouse would be left with no window to type into. qobject_cast, not the
    // QPointer: a generator being destroyed still sends events here, and by then it is no NameGenWindow any more.
    if (event->type() == QEvent::Hide && qobject_cast<NameGenWindow*>(watched) && isVisible()) {
        activateWindow();
        return false;
    }
    return QMainWindow::eventFilter(watched, event);
}

void SheetWindow::closeEvent(QCloseEvent* event)
{
    // Closing the sheet ends the program like Exit, so no close ever leaves it running with no window shown.
    event->accept();
    emit exitRequested();
}
