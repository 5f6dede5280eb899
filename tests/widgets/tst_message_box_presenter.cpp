// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "helpers/Message.h"
#include "widgets/MessageBoxPresenter.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// What the box showed before the keys were pressed, and whether they closed it.
struct SeenBox
{
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::StandardButton focused = QMessageBox::NoButton;
    bool closedByKeys = false;
};

} // namespace

// The real boxes the presenter shows. Every style the program uses (16 stop, 48 and 63 exclamation, 64 information,
// 324 Yes and No with No the default): its icon, buttons and default button, and the answer each key gives, so that
// every box can be dismissed from the keyboard and Escape never answers Yes. And the text shown exactly as given.
class TestMessageBoxPresenter : public QObject
{
    Q_OBJECT

private slots:
    void boxShowsItsStyleAndAnswersKeys_data();
    void boxShowsItsStyleAndAnswersKeys();
    void showsTheTextAsItStands_data();
    void showsTheTextAsItStands();

private:
    void onceShown(const std::function<void(QMessageBox*)>& look);
};

void TestMessageBoxPresenter::onceShown(const std::function<void(QMessageBox*)>& look)
{
    // Nothing is checked in here: a failed check would leave the box open and the test waiting for ever. A box that
    // look() leaves open is closed.
    QTimer::singleShot(0, this, [this, look] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            onceShown(look); // not up yet
            return;
        }
        look(box);
        if (box->isVisible())
            box->done(-1);
    });
}

void TestMessageBoxPresenter::boxShowsItsStyleAndAnswersKeys_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QList<Qt::Key>>("keys");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<QMessageBox::StandardButtons>("buttons");
    QTest::addColumn<QMessageBox::StandardButton>("defaultButton");
    QTest::addColumn<int>("answer");

    const QMessageBox::StandardButtons ok = QMessageBox::Ok;
    const QMessageBox::StandardButtons yesNo = QMessageBox::Yes | QMessageBox::No;
    const QList<Qt::Key> enter{Qt::Key_Return};
    const QList<Qt::Key> escape{Qt::Key_Escape};
    const QList<Qt::Key> space{Qt::Key_Space};
    const QList<Qt::Key> tabThenSpace{Qt::Key_Tab, Qt::Key_Space};

    for (const auto& [name, keys] :
         {std::pair{"Enter", enter}, std::pair{"Escape", escape}, std::pair{"Space", space}}) {
        QTest::addRow("16 stop, %s", name)
            << 16 << keys << QMessageBox::Critical << ok << QMessageBox::Ok << MessageAnswer::ok;
        QTest::addRow("48 exclamation, %s", name)
            << 48 << keys << QMessageBox::Warning << ok << QMessageBox::Ok << MessageAnswer::ok;
        QTest::addRow("63 exclamation, button code 15, %s", name)
            << 63 << keys << QMessageBox::Warning << ok << QMessageBox::Ok << MessageAnswer::ok;
        QTest::addRow("64 information, %s", name)
            << 64 << keys << QMessageBox::Information << ok << QMessageBox::Ok << MessageAnswer::ok;
    }
    QTest::newRow("324 Yes and No, Enter answers No")
        << 324 << enter << QMessageBox::Information << yesNo << QMessageBox::No << MessageAnswer::no;
    QTest::newRow("324 Yes and No, Escape answers No")
        << 324 << escape << QMessageBox::Information << yesNo << QMessageBox::No << MessageAnswer::no;
    QTest::newRow("324 Yes and No, Space answers No")
        << 324 << space << QMessageBox::Information << yesNo << QMessageBox::No << MessageAnswer::no;
    QTest::newRow("324 Yes and No, Tab and Space answer Yes")
        << 324 << tabThenSpace << QMessageBox::Information << yesNo << QMessageBox::No << MessageAnswer::yes;
}

void TestMessageBoxPresenter::boxShowsItsStyleAndAnswersKeys()
{
    QFETCH(int, style);
    QFETCH(QList<Qt::Key>, keys);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(QMessageBox::StandardButtons, buttons);
    QFETCH(QMessageBox::StandardButton, defaultButton);
    QFETCH(int, answer);

    SeenBox seen;
    onceShown([&seen, keys](QMessageBox* box) {
        seen.shown = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
        seen.defaultButton = box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::NoButton;
        if (auto* button = qobject_cast<QAbstractButton*>(box->focusWidget()))
            seen.focused = box->standardButton(button);
        // Keys go where the keyboard sends them: to the control with the focus.
        for (const Qt::Key key : keys)
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, key);
        seen.closedByKeys = !box->isVisible();
    });
    MessageBoxPresenter presenter;
    const int given = presenter.present({QStringLiteral("What the box says."), QStringLiteral("Its title"), style});

    QVERIFY(seen.shown);
    QVERIFY2(seen.closedByKeys, "the keys left the box open");
    QCOMPARE(seen.title, QStringLiteral("Its title"));
    QCOMPARE(seen.text, QStringLiteral("What the box says."));
    QCOMPARE(seen.icon, icon);
    QCOMPARE(seen.buttons, buttons);
    QCOMPARE(seen.defaultButton, defaultButton);
    // The default button is also where the keyboard starts, so Space and Enter agree.
    QCOMPARE(seen.focused, defaultButton);
    QCOMPARE(given, answer);
}

void TestMessageBoxPresenter::showsTheTextAsItStands_data()
{
    QTest::addColumn<QString>("text");
    // Lines the text needs at least: each line break it carries must start a new line.
    QTest::addColumn<int>("lines");
    QTest::newRow("file name with markup")
        << QStringLiteral("Could not save \"/home/player/nodir/<b>bold</b>.txt\".\nNo such file or directory") << 2;
    QTest::newRow("level with markup")
        << QStringLiteral("The level \"<i>3</i>\" is not a number. Type a number such as 1, 2 or 3 in the Level box.")
        << 1;
    QTest::newRow("entity") << QStringLiteral("Could not save \"/tmp/&amp;.txt\".\nPermission denied") << 2;
    QTest::newRow("lone <") << QStringLiteral("The level \"a < b\" is not a number.") << 1;
    QTest::newRow("markup first, three lines") << QStringLiteral("<b>Careful</b>\nsecond line\nthird line") << 3;
}

void TestMessageBoxPresenter::showsTheTextAsItStands()
{
    QFETCH(QString, text);
    QFETCH(int, lines);

    // What the box shows is what Qt's own reading of the label gives a screen reader: the text as drawn, after
    // any markup was applied. It is read while the box is open and checked once it is closed.
    QString shown;
    int height = 0;
    int lineHeight = 0;
    onceShown([&](QMessageBox* box) {
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            shown = QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
            height = label->sizeHint().height();
            lineHeight = label->fontMetrics().lineSpacing();
        }
        box->done(QMessageBox::Ok);
    });

    MessageBoxPresenter presenter;
    QCOMPARE(presenter.present({text, QStringLiteral("Save"), 16}), 1);
    QCOMPARE(shown, text);
    QVERIFY2(height >= lines * lineHeight,
             qPrintable(QStringLiteral("%1 pixels high for %2 lines of %3").arg(height).arg(lines).arg(lineHeight)));
}

QTEST_MAIN(TestMessageBoxPresenter)
#include "tst_message_box_presenter.moc"
