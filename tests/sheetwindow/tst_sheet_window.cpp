// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "namegenwindow/NameGenWindow.h"
#include "sheetwindow/SheetAbout.h"
#include "sheetwindow/SheetWindow.h"
#include "support/PathKinds.h"
#include "support/RequireChild.h"
#include "support/WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <memory>

class TestSheetWindow : public QObject, private WindowFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensWithInitialContents_data();
    void opensWithInitialContents();
    void opensWithChainDisabled();
    void layoutInTwips_data();
    void layoutInTwips();
    void classNumberNeverShows();
    void menus_data();
    void menus();

    void nameChangesRenameTheFile_data();
    void nameChangesRenameTheFile();
    void awkwardTextsAreKeptByteForByte_data();
    void awkwardTextsAreKeptByteForByte();
    void cutAndPasteKeepTheText_data();
    void cutAndPasteKeepTheText();
    void longTextsAreKeptWhole();
    void settingTextsFromCodeRaisesNoHandler();

    void alignmentFrames();
    void reselectingAnOptionChangesNothing();

    void rollShowsScoresAndEnablesOnlyRollForClass();
    void raceScrollerArrows();
    void classAndHitPointButtonsFollowTheRules();
    void hitPointsReadTheLevelInThePlayersLocale_data();
    void hitPointsReadTheLevelInThePlayersLocale();
    void refusalsShowTheirBoxes_data();
    void refusalsShowTheirBoxes();

    void focusOrder();
    void menuShortcutsWinInTextBoxes();
    void disabledShortcutStillCopies();
    void nameGenEntryOpensGenerator();
    void drawnNameStaysInTheGenerator();
    void sheetTakesItsOpenGeneratorAlong();
    void saveCommandsWriteTheirLayouts();
    void failedSaveIsReportedAndChangesNothing();
    void saveToAFifoNamesItAndWritesNothing();

private:
    template <typename T> T* control(const char* name) { return requireChild<T>(window.get(), name); }
    QAction* entry(const char* name) { return control<QAction>(name); }
    void enterText(QWidget* box, const QString& text, const QString& how);

    std::unique_ptr<SheetWindow> window;
};

void TestSheetWindow::init()
{
    resetSeams();
    window = std::make_unique<SheetWindow>(services());
}

void TestSheetWindow::cleanup()
{
    window.reset();
}

void TestSheetWindow::opensWithInitialContents_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    for (auto [name, text] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Text1", "Name Me"},
             {"Text2", "Char.txt"},
             {"Text3", "Type your description"},
             {"Text4", "Type your background here."},
             {"Text5", "15"},
             {"Text6", "Other"},
             {"Text7", "1"},
             {"Label1", "Strength:"},
             {"Label6", "Dexterity:"},
             {"Label5", "Constitution:"},
             {"Label4", "Intelligence:"},
             {"Label3", "Wisdom:"},
             {"Label2", "Charisma:"},
             {"Label7", "0"},
             {"Label12", "0"},
             {"Label11", "0"},
             {"Label10", "0"},
             {"Label9", "0"},
             {"Label8", "0"},
             {"Label13", "Class"},
             {"Label14", "HP"},
             {"Label15", "Description:"},
             {"Label16", "Background:"},
             {"Label17", ""},
             {"Label18", "Age"},
             {"Label19", "Sex"},
             {"Label20", "Human"},
             {"Label22", "Alignment"},
             {"Label23", "Alignment"},
             {"Label24", "Level:"},
             {"Command1", "Roll"},
             {"Command2", "Save"},
             {"Command3", "Roll For Class"},
             {"Command4", "Roll For HP"},
             {"Command5", "Max"},
             {"Command6", "Random Name"},
             {"Option1", "Lawful"},
             {"Option2", "Neutral"},
             {"Option3", "Chaotic"},
             {"Option4", "Good"},
             {"Option5", "Neutral"},
             {"Option6", "Evil"},
         })
        QTest::newRow(name) << QString(name) << QString(text);
}

void TestSheetWindow::opensWithInitialContents()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QWidget* widget = window->findChild<QWidget*>(name);
    QVERIFY(widget);
    QString shown;
    if (auto* label = qobject_cast<QLabel*>(widget))
        shown = label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        shown = button->text();
    else if (auto* line = qobject_cast<QLineEdit*>(widget))
        shown = line->text();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        shown = plain->toPlainText();
    else if (auto* rich = qobject_cast<QTextEdit*>(widget))
        shown = rich->toPlainText();
    else
        QFAIL("unexpected control kind");
    QCOMPARE(shown, text);
}

void TestSheetWindow::opensWithChainDisabled()
{
    QCOMPARE(window->objectName(), QStringLiteral("form2"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Rollwright 3.1"));
    QVERIFY(control<QPushButton>("Command1")->isEnabled());
    QVERIFY(control<QPushButton>("Command2")->isEnabled());
    QVERIFY(control<QPushButton>("Command6")->isEnabled());
    QVERIFY(!control<QPushButton>("Command3")->isEnabled());
    QVERIFY(!control<QPushButton>("Command4")->isEnabled());
    QVERIFY(!control<QPushButton>("Command5")->isEnabled());
    for (const char* option : {"Option1", "Option2", "Option3", "Option4", "Option5", "Option6"})
        QVERIFY(!control<QRadioButton>(option)->isChecked());
    QCOMPARE(control<QScrollBar>("VScroll1")->value(), 1);
    QCOMPARE(control<QScrollBar>("VScroll1")->minimum(), 1);
    QCOMPARE(control<QScrollBar>("VScroll1")->maximum(), 6);
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QCOMPARE(window->centralWidget()->size(), QSize(474, 500));
}

void TestSheetWindow::layoutInTwips_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("pixels");
    QTest::newRow("Text1") << "Text1" << QRect(32, 8, 361, 32);
    QTest::newRow("Command6") << "Command6" << QRect(408, 8, 65, 33);
    QTest::newRow("Label7") << "Label7" << QRect(104, 96, 33, 25);
    QTest::newRow("VScroll1") << "VScroll1" << QRect(80, 280, 9, 17);
    QTest::newRow("Text3") << "Text3" << QRect(192, 64, 265, 105);
    QTest::newRow("Frame2") << "Frame2" << QRect(336, 312, 113, 97);
    QTest::newRow("Option5 inside its frame") << "Option5" << QRect(8, 48, 57, 13);
    QTest::newRow("Command2") << "Command2" << QRect(256, 472, 121, 25);
}

void TestSheetWindow::layoutInTwips()
{
    QFETCH(QString, name);
    QFETCH(QRect, pixels);
    const QRect geometry = window->findChild<QWidget*>(name)->geometry();
    QCOMPARE(geometry.topLeft(), pixels.topLeft());
    QCOMPARE(geometry.height(), pixels.height());
    // Captions run on where the font draws them wider than planned; nothing is ever narrower than planned.
    QVERIFY(geometry.width() >= pixels.width());
    if (name != "Option5")
        QCOMPARE(geometry.width(), pixels.width());
}

void TestSheetWindow::classNumberNeverShows()
{
    QVERIFY(showActive(window.get()));
    auto* label = control<QLabel>("Label17");
    QVERIFY(!label->isVisible());
    QVERIFY(control<QPlainTextEdit>("Text3")->geometry().contains(label->geometry()));
}

void TestSheetWindow::menus_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("save") << "save"
                          << "Save" << QKeySequence("Ctrl+S") << true;
    QTest::newRow("about") << "about"
                           << "About" << QKeySequence("Ctrl+A") << true;
    QTest::newRow("exit") << "exit"
                          << "Exit" << QKeySequence("Ctrl+Q") << true;
    QTest::newRow("mm") << "mm"
                        << "Main Menu" << QKeySequence("Ctrl+M") << true;
    QTest::newRow("namegen") << "namegen"
                             << "NameGen" << QKeySequence("Ctrl+N") << true;
    QTest::newRow("cv") << "cv"
                        << "Char Viewer" << QKeySequence("Ctrl+C") << false;
    QTest::newRow("equ") << "equ"
                         << "Equipment" << QKeySequence() << false;
}

void TestSheetWindow::menus()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    QFETCH(bool, enabled);
    auto* action = window->findChild<QAction*>(name);
    QVERIFY(action);
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->shortcut(), shortcut);
    QCOMPARE(action->isEnabled(), enabled);
}

void TestSheetWindow::nameChangesRenameTheFile_data()
{
    QTest::addColumn<QString>("typedFileName");   // typed into the file-name box first; empty: left as it opened
    QTest::addColumn<QTestEventList>("nameKeys"); // then these keys in the name box, the caret at its end
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fileName");

    QTestEventList letter;
    letter.addKeyClick(Qt::Key_A);
    QTest::newRow("a letter typed") << QString() << letter << "Name Mea"
                                    << "Name Mea.txt";

    QTestEventList deleteAll;
    deleteAll.addKeyClick(Qt::Key_Home, Qt::ControlModifier);
    deleteAll.addKeyClick(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    deleteAll.addKeyClick(Qt::Key_Delete);
    QTest::newRow("everything deleted") << QString() << deleteAll << ""
                                        << ".txt";

    QTestEventList lineBreak;
    lineBreak.addKeyClick(Qt::Key_Return);
    lineBreak.addKeyClick(Qt::Key_B);
    QTest::newRow("a line break typed") << QString() << lineBreak << "Name Me\nb"
                                        << "Name Me\nb.txt";

    QTestEventList backspace;
    backspace.addKeyClick(Qt::Key_Backspace);
    QTest::newRow("a hand-typed file name, then a letter deleted") << "hero.txt" << backspace << "Name M"
                                                                   << "Name M.txt";
}

void TestSheetWindow::nameChangesRenameTheFile()
{
    QFETCH(QString, typedFileName);
    QFETCH(QTestEventList, nameKeys);
    QFETCH(QString, name);
    QFETCH(QString, fileName);
    QVERIFY(showActive(window.get()));
    auto* file = control<QLineEdit>("Text2");

    if (!typedFileName.isEmpty()) {
        file->selectAll();
        QTest::keyClicks(file, typedFileName);
        QCOMPARE(window->sheet().fileName, typedFileName);
    }
    // The file name stays as typed through other handlers, until the name changes.
    const QString before = file->text();
    auto* lawful = control<QRadioButton>("Option1");
    QTest::mouseClick(lawful, Qt::LeftButton, {}, QPoint(6, lawful->height() / 2));
    QCOMPARE(window->sheet().lawChaosAlignment, QStringLiteral("Lawful"));
    QCOMPARE(file->text(), before);
    QCOMPARE(window->sheet().fileName, before);

    auto* nameBox = control<QTextEdit>("Text1");
    nameBox->setFocus();
    nameBox->moveCursor(QTextCursor::End);
    nameKeys.simulate(nameBox);

    QCOMPARE(window->sheet().characterName, name);
    QCOMPARE(window->sheet().fileName, fileName);
    QCOMPARE(file->text(), fileName);
}

// Replaces the whole text of a box the way a player would put it there: key by key ("typed", or "typed with
// Shift+Enter" for its line breaks), through the clipboard ("pasted") or from an input method ("committed").
void TestSheetWindow::enterText(QWidget* box, const QString& text, const QString& how)
{
    box->setFocus();
    if (auto* rich = qobject_cast<QTextEdit*>(box))
        rich->selectAll();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        plain->selectAll();
    if (how == QLatin1String("pasted")) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else if (how == QLatin1String("committed")) {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(box, &commit);
    } else {
        const Qt::KeyboardModifiers breakModifiers =
            how == QLatin1String("typed with Shift+Enter") ? Qt::ShiftModifier : Qt::NoModifier;
        for (const uint code : text.toUcs4()) {
            const char32_t character = char32_t(code);
            if (code == '\n')
                QTest::keyClick(box, Qt::Key_Return, breakModifiers);
            else
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString::fromUcs4(&character, 1),
                                    Qt::NoModifier);
        }
    }
}

void TestSheetWindow::awkwardTextsAreKeptByteForByte_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("kept");
    // The kept text as UTF-8, each line break inside it as CR LF: what the file holds after the label.
    QTest::addColumn<QByteArray>("written");
    // Whether the file-name box then names a file that can be written; if not, the test saves to another name.
    QTest::addColumn<bool>("fileNameUsable");

    const QString nbsp = QStringLiteral("C\u00a0D");
    QTest::newRow("no-break space, typed") << nbsp << "typed" << nbsp
                                           << QByteArray("C\xC2\xA0"
                                                         "D")
                                           << true;
    QTest::newRow("no-break space, pasted") << nbsp << "pasted" << nbsp
                                            << QByteArray("C\xC2\xA0"
                                                          "D")
                                            << true;
    QTest::newRow("no-break space, committed") << nbsp << "committed" << nbsp
                                               << QByteArray("C\xC2\xA0"
                                                             "D")
                                               << true;
    const QString lineSeparator = QStringLiteral("C\u2028D");
    QTest::newRow("line separator, typed") << lineSeparator << "typed" << lineSeparator
                                           << QByteArray("C\xE2\x80\xA8"
                                                         "D")
                                           << false;
    QTest::newRow("line separator, pasted") << lineSeparator << "pasted" << lineSeparator
                                            << QByteArray("C\xE2\x80\xA8"
                                                          "D")
                                            << false;
    // A paragraph separator is where a text box starts a new paragraph, as Enter does: it becomes a line break.
    QTest::newRow("paragraph separator, pasted")
        << QStringLiteral("C\u2029D") << "pasted" << QStringLiteral("C\nD") << QByteArray("C\r\nD") << false;
    QTest::newRow("paragraph separator, typed")
        << QStringLiteral("C\u2029D") << "typed" << QStringLiteral("C\nD") << QByteArray("C\r\nD") << false;
    QTest::newRow("Enter") << QStringLiteral("C\nD") << "typed" << QStringLiteral("C\nD") << QByteArray("C\r\nD")
                           << false;
    QTest::newRow("Shift+Enter") << QStringLiteral("C\nD") << "typed with Shift+Enter" << QStringLiteral("C\nD")
                                 << QByteArray("C\r\nD") << false;
    QTest::newRow("CR LF, pasted") << QStringLiteral("C\r\nD") << "pasted" << QStringLiteral("C\nD")
                                   << QByteArray("C\r\nD") << false;
    QTest::newRow("lone CR, committed") << QStringLiteral("C\rD") << "committed" << QStringLiteral("C\nD")
                                        << QByteArray("C\r\nD") << false;
    QTest::newRow("tab, pasted") << QStringLiteral("C\tD") << "pasted" << QStringLiteral("C\tD") << QByteArray("C\tD")
                                 << false;
    QTest::newRow("bold markup, typed") << QStringLiteral("<b>bold</b>") << "typed" << QStringLiteral("<b>bold</b>")
                                        << QByteArray("<b>bold</b>") << false;
    QTest::newRow("entity, typed") << QStringLiteral("&amp;") << "typed" << QStringLiteral("&amp;")
                                   << QByteArray("&amp;") << true;
    QTest::newRow("lone <, committed") << QStringLiteral("a < b") << "committed" << QStringLiteral("a < b")
                                       << QByteArray("a < b") << true;
}

void TestSheetWindow::awkwardTextsAreKeptByteForByte()
{
    QFETCH(QString, text);
    QFETCH(QString, how);
    QFETCH(QString, kept);
    QFETCH(QByteArray, written);
    QFETCH(bool, fileNameUsable);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(showActive(window.get()));

    enterText(control<QTextEdit>("Text1"), text, how);
    enterText(control<QPlainTextEdit>("Text3"), text, how);
    enterText(control<QPlainTextEdit>("Text4"), text, how);
    QCOMPARE(window->sheet().characterName, kept);
    QCOMPARE(window->sheet().description, kept);
    QCOMPARE(window->sheet().background, kept);
    QCOMPARE(control<QLineEdit>("Text2")->text(), kept + ".txt");
    QCOMPARE(window->sheet().fileName, kept + ".txt");

    auto* fileName = control<QLineEdit>("Text2");
    QString path = folder.filePath(fileName->text());
    if (fileNameUsable)
        fileName->setText(path);
    else
        fileName->setText(path = folder.filePath("hero.txt"));
    QTest::mouseClick(control<QPushButton>("Command2"), Qt::LeftButton);
    QVERIFY(presenter.shown.isEmpty());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray bytes = file.readAll();
    QVERIFY2(bytes.startsWith("   " + written + "   \r\nAge - 15\r\n"), bytes.constData());
    QVERIFY2(bytes.contains("\r\nDescrpition - " + written + "\r\n\r\nBackground - " + written + "\r\n---"),
             bytes.constData());
}

void TestSheetWindow::cutAndPasteKeepTheText_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("name") << "Text1";
    QTest::newRow("description") << "Text3";
    QTest::newRow("background") << "Text4";
}

void TestSheetWindow::cutAndPasteKeepTheText()
{
    // Moving text within a box goes through the clipboard, which must carry it as it stands.
    QFETCH(QString, box);
    const QString text = QStringLiteral("C\u00a0D\u2028E\nF");
    QVERIFY(showActive(window.get()));
    QWidget* edit = control<QWidget>(box.toLatin1().constData());
    enterText(edit, text, QStringLiteral("pasted"));
    QApplication::clipboard()->clear();

    QTest::keyClick(edit, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), text);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    const CharacterSheet& sheet = window->sheet();
    const QString shown = box == "Text1" ? sheet.characterName : box == "Text3" ? sheet.description : sheet.background;
    QCOMPARE(shown, text + text);
}

void TestSheetWindow::longTextsAreKeptWhole()
{
    // Longer than the 32767 characters a QLineEdit keeps by default.
    const QString longText = QString(40000, QLatin1Char('n'));
    QVERIFY(showActive(window.get()));
    auto* name = control<QTextEdit>("Text1");
    name->setFocus();
    name->selectAll();
    QApplication::clipboard()->setText(longText);
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(window->sheet().fileName, longText + ".txt");
    QCOMPARE(control<QLineEdit>("Text2")->text(), longText + ".txt");

    auto* age = control<QLineEdit>("Text5");
    age->setFocus();
    age->selectAll();
    QTest::keyClick(age, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(window->sheet().age, longText);
}

void TestSheetWindow::settingTextsFromCodeRaisesNoHandler()
{
    // A class draw rewrites labels and the refresh rewrites every box: none of it may touch the file name.
    auto* file = control<QLineEdit>("Text2");
    file->setText("kept.txt");
    random.append({0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5});
    QTest::mouseClick(control<QPushButton>("Command1"), Qt::LeftButton);
    QCOMPARE(window->sheet().fileName, QStringLiteral("kept.txt"));
    QCOMPARE(window->sheet().characterName, QStringLiteral("Name Me"));
}

void TestSheetWindow::alignmentFrames()
{
    QVERIFY(showActive(window.get()));
    auto click = [this](const char* name) {
        auto* option = control<QRadioButton>(name);
        // Near the indicator: the button is wider than its caption.
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    };
    click("Option1");
    QCOMPARE(control<QLabel>("Label22")->text(), QStringLiteral("Lawful"));
    click("Option3");
    QCOMPARE(window->sheet().lawChaosAlignment, QStringLiteral("Chaotic"));
    QCOMPARE(window->sheet().goodEvilAlignment, QStringLiteral("Alignment"));
    QVERIFY(!control<QRadioButton>("Option1")->isChecked());

    click("Option2");
    click("Option5");
    QVERIFY(control<QRadioButton>("Option2")->isChecked());
    QVERIFY(control<QRadioButton>("Option5")->isChecked());
    QCOMPARE(control<QLabel>("Label22")->text(), QStringLiteral("Neutral"));
    QCOMPARE(control<QLabel>("Label23")->text(), QStringLiteral("Neutral"));

    click("Option6");
    QCOMPARE(window->sheet().lawChaosAlignment, QStringLiteral("Neutral"));
    QCOMPARE(window->sheet().goodEvilAlignment, QStringLiteral("Evil"));
    QVERIFY(control<QRadioButton>("Option2")->isChecked());

    // Arrow keys move the selection within a frame, and the keyboard choice counts like a click.
    control<QRadioButton>("Option6")->setFocus();
    QTest::keyClick(control<QRadioButton>("Option6"), Qt::Key_Up);
    QCOMPARE(window->sheet().goodEvilAlignment, QStringLiteral("Neutral"));
}

void TestSheetWindow::reselectingAnOptionChangesNothing()
{
    QVERIFY(showActive(window.get()));
    auto* lawful = control<QRadioButton>("Option1");
    QTest::mouseClick(lawful, Qt::LeftButton, {}, QPoint(6, lawful->height() / 2));
    QCOMPARE(window->sheet().lawChaosAlignment, QStringLiteral("Lawful"));
    QTest::mouseClick(lawful, Qt::LeftButton, {}, QPoint(6, lawful->height() / 2));
    QVERIFY(lawful->isChecked());
    QCOMPARE(window->sheet().lawChaosAlignment, QStringLiteral("Lawful"));
}

void TestSheetWindow::rollShowsScoresAndEnablesOnlyRollForClass()
{
    random.append({0, 0, 0});
    random.append(QList<double>(15, largestDraw));
    QTest::mouseClick(control<QPushButton>("Command1"), Qt::LeftButton);
    QCOMPARE(control<QLabel>("Label7")->text(), QStringLiteral("3"));
    for (const char* label : {"Label12", "Label11", "Label10", "Label9", "Label8"})
        QCOMPARE(control<QLabel>(label)->text(), QStringLiteral("18"));
    QVERIFY(control<QPushButton>("Command3")->isEnabled());
    QVERIFY(!control<QPushButton>("Command4")->isEnabled());
    QVERIFY(!control<QPushButton>("Command5")->isEnabled());
    QCOMPARE(random.reseeds(), 1);
}

void TestSheetWindow::raceScrollerArrows()
{
    QVERIFY(showActive(window.get()));
    auto* scroller = control<QScrollBar>("VScroll1");
    // The lower arrow raises the value one step at a time; the upper arrow lowers it.
    scroller->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(control<QLabel>("Label20")->text(), QStringLiteral("Elf"));
    QCOMPARE(control<QLabel>("Label12")->text(), QStringLiteral("1"));
    QCOMPARE(control<QLabel>("Label11")->text(), QStringLiteral("-1"));
    for (int i = 0; i < 10; ++i)
        scroller->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(scroller->value(), 6);
    QCOMPARE(window->sheet().race, QStringLiteral("Gnome"));
    scroller->triggerAction(QAbstractSlider::SliderSingleStepSub);
    scroller->triggerAction(QAbstractSlider::SliderPageStepSub);
    QCOMPARE(window->sheet().raceIndex, qint16(4));
    QCOMPARE(control<QLabel>("Label20")->text(), QStringLiteral("Halfling"));
    QCOMPARE(control<QLabel>("Label7")->text(), QStringLiteral("-1"));

    // A real click on the upper arrow.
    QTest::mouseClick(scroller, Qt::LeftButton, {}, QPoint(scroller->width() / 2, 2));
    QCOMPARE(window->sheet().race, QStringLiteral("Dwarf"));
}

void TestSheetWindow::classAndHitPointButtonsFollowTheRules()
{
    random.append(scoresOfTwelveAndTen());
    QTest::mouseClick(control<QPushButton>("Command1"), Qt::LeftButton);
    random.append(drawFor(1, 4)); // Fighter
    QTest::mouseClick(control<QPushButton>("Command3"), Qt::LeftButton);
    QCOMPARE(control<QLabel>("Label13")->text(), QStringLiteral("Fighter"));
    QCOMPARE(control<QLabel>("Label14")->text(), QStringLiteral("0"));
    QVERIFY(control<QPushButton>("Command4")->isEnabled());
    QVERIFY(control<QPushButton>("Command5")->isEnabled());

    QTest::mouseClick(control<QPushButton>("Command5"), Qt::LeftButton);
    QCOMPARE(control<QLabel>("Label14")->text(), QStringLiteral("10"));
    random.append(drawFor(7, 10));
    QTest::mouseClick(control<QPushButton>("Command4"), Qt::LeftButton);
    QCOMPARE(control<QLabel>("Label14")->text(), QStringLiteral("7"));
    QVERIFY(presenter.shown.isEmpty());

    // A message from a rule reaches the player through the presenter.
    control<QLineEdit>("Text7")->setText("abc");
    QTest::mouseClick(control<QPushButton>("Command5"), Qt::LeftButton);
    QCOMPARE(presenter.shown.size(), 1);
    QCOMPARE(control<QLabel>("Label14")->text(), QStringLiteral("7"));
}

void TestSheetWindow::hitPointsReadTheLevelInThePlayersLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("classNumber"); // 2 Thief (d6), 3 Mage (d4)
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("roll"); // 0: nothing drawn
    QTest::addColumn<QString>("hitPoints");
    QTest::addColumn<QString>("messageTitle"); // empty: no box

    QTest::newRow("de_DE, Max, 0,5") << "de_DE" << 2 << "0,5"
                                     << "Command5" << 0 << "3" << QString();
    QTest::newRow("de_DE, Max writes a decimal comma") << "de_DE" << 2 << "1,25"
                                                       << "Command5" << 0 << "7,5" << QString();
    QTest::newRow("de_DE, Roll For HP, 3 x 0,5 goes to the even 2") << "de_DE" << 3 << "0,5"
                                                                    << "Command4" << 3 << "2" << QString();
    QTest::newRow("de_DE, Roll For HP, 1 x 0,5 goes to the even 0") << "de_DE" << 3 << "0,5"
                                                                    << "Command4" << 1 << "0" << QString();
    QTest::newRow("de_DE, Max, 0.5 is no German number") << "de_DE" << 2 << "0.5"
                                                         << "Command5" << 0 << "0"
                                                         << "Level";
    QTest::newRow("en_US, Max, 1.25") << "en_US" << 2 << "1.25"
                                      << "Command5" << 0 << "7.5" << QString();
}

void TestSheetWindow::hitPointsReadTheLevelInThePlayersLocale()
{
    QFETCH(QString, locale);
    QFETCH(int, classNumber);
    QFETCH(QString, level);
    QFETCH(QString, command);
    QFETCH(int, roll);
    QFETCH(QString, hitPoints);
    QFETCH(QString, messageTitle);

    // The player's locale, as the desktop hands it to the program.
    const QLocale before;
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    QLocale::setDefault(QLocale(locale));

    random.append(scoresOfTwelveAndTen());
    QTest::mouseClick(control<QPushButton>("Command1"), Qt::LeftButton);
    random.append(drawFor(classNumber, 4));
    QTest::mouseClick(control<QPushButton>("Command3"), Qt::LeftButton);
    QCOMPARE(control<QLabel>("Label14")->text(), QStringLiteral("0"));
    auto* levelBox = control<QLineEdit>("Text7");
    levelBox->selectAll();
    QTest::keyClicks(levelBox, level);
    QCOMPARE(window->sheet().level, level);
    if (roll)
        random.append(drawFor(roll, classNumber == 2 ? 6 : 4));
    QTest::mouseClick(control<QPushButton>(qPrintable(command)), Qt::LeftButton);

    QCOMPARE(control<QLabel>("Label14")->text(), hitPoints);
    QCOMPARE(random.remaining(), 0);
    if (messageTitle.isEmpty()) {
        QVERIFY(presenter.shown.isEmpty());
    } else {
        QCOMPARE(presenter.shown.size(), 1);
        QCOMPARE(presenter.shown.first().title, messageTitle);
    }
}

void TestSheetWindow::refusalsShowTheirBoxes_data()
{
    QTest::addColumn<QList<double>>("draws"); // the scores, then the class and the roll where drawn
    QTest::addColumn<QString>("level");
    QTest::addColumn<QStringList>("buttons"); // clicked in turn; the last one shows the box
    QTest::addColumn<Message>("box");

    const QList<double> twelves(18, 0.5);                                        // every score 12 (Strength) or 10
    const QList<double> eights = QList<double>(3, 0.3) + QList<double>(15, 0.4); // every score 8
    const QList<double> fighter = twelves + QList<double>{drawFor(1, 4)};
    const QStringList toHitPoints{"Command1", "Command3"};

    QTest::newRow("Roll For Class with low scores")
        << eights << "1" << QStringList{"Command1", "Command3"}
        << Message{"Your scores are so low that you cant be anything roll again", "Low Scores", 16};
    QTest::newRow("Roll For Class with a draw outside its range")
        << twelves + QList<double>{1.0} << "1" << QStringList{"Command1", "Command3"}
        << Message{"Hey! You need to roll the dice for abilities before determining class!", "Error!", 63};
    QTest::newRow("Roll For HP with a level that is no number")
        << fighter << "abc" << toHitPoints + QStringList{"Command4"}
        << Message{"The level \"abc\" is not a number. Type a number such as 1, 2 or 3 in the Level box.", "Level", 48};
    QTest::newRow("Max with an empty level")
        << fighter << "" << toHitPoints + QStringList{"Command5"}
        << Message{"The level \"\" is not a number. Type a number such as 1, 2 or 3 in the Level box.", "Level", 48};
    QTest::newRow("Roll For HP beyond 16 bits")
        << fighter + QList<double>{largestDraw} << " 3277 " << toHitPoints + QStringList{"Command4"}
        << Message{"The hit points are too large to hold: a roll of 10 times level 3277 lies outside -32768 to "
                   "32767. Type a level nearer to 0 in the Level box.",
                   "Hit Points", 48};
    QTest::newRow("Max beyond every number")
        << fighter << "1e308" << toHitPoints + QStringList{"Command5"}
        << Message{"The level \"1e308\" is too large to work out the maximum hit points. Type a level nearer to 0 "
                   "in the Level box.",
                   "Level", 48};
}

void TestSheetWindow::refusalsShowTheirBoxes()
{
    QFETCH(QList<double>, draws);
    QFETCH(QString, level);
    QFETCH(QStringList, buttons);
    QFETCH(Message, box);

    random.append(draws);
    control<QLineEdit>("Text7")->setText(level);
    for (const QString& button : buttons)
        QTest::mouseClick(control<QPushButton>(qPrintable(button)), Qt::LeftButton);

    QCOMPARE(random.remaining(), 0);
    QCOMPARE(presenter.shown, QList<Message>{box});
}

void TestSheetWindow::focusOrder()
{
    random.append(scoresOfTwelveAndTen());
    QTest::mouseClick(control<QPushButton>("Command1"), Qt::LeftButton); // enables Roll For Class only
    QVERIFY(showActive(window.get()));

    // The focus chain holds every control that takes the focus, in the sheet's order.
    const QStringList chain = {"Text1",   "Command1", "Text2",   "Command2", "Command3", "Command4", "Text3",
                               "Text4",   "Text5",    "Text6",   "Command5", "VScroll1", "Option1",  "Option2",
                               "Option3", "Option4",  "Option5", "Option6",  "Text7",    "Command6"};
    QStringList inChain;
    QWidget* widget = control<QWidget>("Text1");
    do {
        if (widget->focusPolicy() & Qt::TabFocus)
            inChain << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != control<QWidget>("Text1"));
    QCOMPARE(inChain, chain);

    // Tab passes over disabled buttons and, as on every desktop, enters each alignment frame once: the arrow keys
    // move within it.
    control<QTextEdit>("Text1")->setFocus();
    QStringList visited;
    for (int i = 0; i < 16; ++i) {
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        visited << focused->objectName();
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    const QStringList expected = {"Text1", "Command1", "Text2", "Command2", "Command3", "Text3",
                                  "Text4", "Text5",    "Text6", "VScroll1", "Option1",  "Option4",
                                  "Text7", "Command6", "Text1", "Command1"};
    QCOMPARE(visited, expected);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Text2"));
}

void TestSheetWindow::menuShortcutsWinInTextBoxes()
{
    QVERIFY(showActive(window.get()));
    for (const char* box : {"Text1", "Text2", "Text3"}) {
        presenter.shown.clear();
        auto* widget = control<QWidget>(box);
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(presenter.shown.size(), 1);
        QCOMPARE(presenter.shown.first(), (Message{sheetAboutText(), "About", 64}));
    }
}

void TestSheetWindow::disabledShortcutStillCopies()
{
    QVERIFY(showActive(window.get()));
    auto* sex = control<QLineEdit>("Text6");
    sex->setFocus();
    sex->selectAll();
    QApplication::clipboard()->clear();
    QTest::keyClick(sex, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Other"));
    QVERIFY(presenter.shown.isEmpty());
    const QWidgetList windows = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); }), 1);
}

void TestSheetWindow::nameGenEntryOpensGenerator()
{
    QVERIFY(showActive(window.get()));
    QVERIFY(!window->nameGenerator());
    QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
    QVERIFY(window->nameGenerator());
    QVERIFY(window->nameGenerator()->isVisible());
    QCOMPARE(window->nameGenerator()->objectName(), QStringLiteral("form3"));

    // "Random Name" shows the same window, not a second one.
    NameGenWindow* first = window->nameGenerator();
    QTest::mouseClick(control<QPushButton>("Command6"), Qt::LeftButton);
    QCOMPARE(window->nameGenerator(), first);
}

void TestSheetWindow::drawnNameStaysInTheGenerator()
{
    QVERIFY(showActive(window.get()));
    QTest::mouseClick(control<QPushButton>("Command6"), Qt::LeftButton);
    NameGenWindow* generator = window->nameGenerator();
    const CharacterSheet before = window->sheet();
    random.append({drawFor(2, 6), largestDraw}); // bank 2, its last entry
    QTest::mouseClick(generator->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    auto* drawn = generator->findChild<QPlainTextEdit*>("Text1");
    QTRY_COMPARE(drawn->toPlainText(), QStringLiteral(" Geraint "));
    QVERIFY(window->sheet() == before);
    QCOMPARE(control<QTextEdit>("Text1")->toPlainText(), QStringLiteral("Name Me"));
    QCOMPARE(control<QLineEdit>("Text2")->text(), QStringLiteral("Char.txt"));
}

void TestSheetWindow::sheetTakesItsOpenGeneratorAlong()
{
    // The generator is a window of its own that the sheet deletes. Its last events still reach the sheet's filter
    // while it is being destroyed; the sanitizer build checks that nothing treats it as a generator by then.
    QVERIFY(showActive(window.get()));
    QTest::mouseClick(control<QPushButton>("Command6"), Qt::LeftButton);
    QPointer<NameGenWindow> generator = window->nameGenerator();
    QVERIFY(generator && generator->isVisible());
    window.reset();
    QVERIFY(generator.isNull());
}

void TestSheetWindow::saveCommandsWriteTheirLayouts()
{
    const CurrentTemporaryFolder folder;
    QVERIFY(showActive(window.get()));

    auto* name = control<QTextEdit>("Text1");
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, "Bree");
    QTest::mouseClick(control<QPushButton>("Command2"), Qt::LeftButton);
    QFile buttonSave(folder.filePath("Bree.txt"));
    QVERIFY(buttonSave.open(QIODevice::ReadOnly));
    const QList<QByteArray> layoutA = buttonSave.readAll().split('\n');
    buttonSave.close();

    control<QLineEdit>("Text2")->setText("menu.txt");
    QTest::keyClick(control<QLineEdit>("Text2"), Qt::Key_S, Qt::ControlModifier);
    QFile menuSave(folder.filePath("menu.txt"));
    QVERIFY(menuSave.open(QIODevice::ReadOnly));
    const QList<QByteArray> layoutB = menuSave.readAll().split('\n');

    // Split at LF, every line keeps its CR and the file ends with one: 22 and 20 lines plus an empty tail.
    QCOMPARE(layoutA.size(), 23);
    QCOMPARE(layoutB.size(), 21);
    QCOMPARE(layoutA[0], QByteArray("   Bree   \r"));
    QCOMPARE(layoutA[3], QByteArray("Level - 1\r"));
    QCOMPARE(layoutB[3], QByteArray("Race - Human\r"));
    QVERIFY(presenter.shown.isEmpty());
}

void TestSheetWindow::failedSaveIsReportedAndChangesNothing()
{
    QTemporaryDir folder;
    QVERIFY(showActive(window.get()));
    const QString path = folder.filePath("no such folder/hero.txt");
    control<QLineEdit>("Text2")->setText(path);
    const CharacterSheet before = window->sheet();

    QTest::mouseClick(control<QPushButton>("Command2"), Qt::LeftButton);
    window->findChild<QAction*>("save")->trigger();

    QCOMPARE(presenter.shown.size(), 2);
    for (const Message& message : std::as_const(presenter.shown)) {
        QCOMPARE(message.title, QStringLiteral("Save"));
        QVERIFY2(message.text.contains(path), qPrintable(message.text));
    }
    QVERIFY(window->sheet() == before);
    QVERIFY(QDir(folder.path()).isEmpty());
}

// The file name box names a FIFO: both Saves refuse it in a box that names it and says what it is, and the FIFO
// is left as it was, never opened (a Save that opened it would wait for a reader).
void TestSheetWindow::saveToAFifoNamesItAndWritesNothing()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    PathKinds kinds(folder.path(), QString());
    const PlacedPath fifo = kinds.place(PathFixture::Fifo, {});
    QVERIFY2(fifo.skip.isEmpty(), qPrintable(fifo.skip));
    const QStringList before = treeState(folder.path());
    QVERIFY(showActive(window.get()));
    control<QLineEdit>("Text2")->setText(fifo.path);

    QTest::mouseClick(control<QPushButton>("Command2"), Qt::LeftButton);
    window->findChild<QAction*>("save")->trigger();

    const Message expected{QStringLiteral("Could not save \"%1\".\nIt is a FIFO (named pipe), not a file, and Save "
                                          "replaces only files. Type the name of a file and save again.")
                               .arg(fifo.path),
                           QStringLiteral("Save"), MessageStyle::stop};
    QCOMPARE(presenter.shown, (QList<Message>{expected, expected}));
    QCOMPARE(treeState(folder.path()), before);
}

QTEST_MAIN(TestSheetWindow)
#include "tst_sheet_window.moc"
