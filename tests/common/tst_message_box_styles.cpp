// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Message.h"
#include "MessageBoxPresenter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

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

// The real boxes behind every style the program shows (16 stop, 48 and 63 exclamation, 64 information, 324 Yes and
// No with No the default): their icon, buttons and default button, and the answer each key gives, so that every box
// can be dismissed from the keyboard and Escape never answers Yes.
class TestMessageBoxStyles : public QObject
{
    Q_OBJECT

private slots:
    void boxShowsItsStyleAndAnswersKeys_data();
    void boxShowsItsStyleAndAnswersKeys();

private:
    void pressOnceShown(SeenBox& seen, const QList<Qt::Key>& keys);
};

void TestMessageBoxStyles::boxShowsItsStyleAndAnswersKeys_data()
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

void TestMessageBoxStyles::pressOnceShown(SeenBox& seen, const QList<Qt::Key>& keys)
{
    // Nothing is checked in here: a failed check would leave the box open and the test waiting for ever.
    QTimer::singleShot(0, this, [this, &seen, keys] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            pressOnceShown(seen, keys); // not up yet
            return;
        }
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
        if (!seen.closedByKeys)
            box->done(-1);
    });
}

void TestMessageBoxStyles::boxShowsItsStyleAndAnswersKeys()
{
    QFETCH(int, style);
    QFETCH(QList<Qt::Key>, keys);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(QMessageBox::StandardButtons, buttons);
    QFETCH(QMessageBox::StandardButton, defaultButton);
    QFETCH(int, answer);

    SeenBox seen;
    pressOnceShown(seen, keys);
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

QTEST_MAIN(TestMessageBoxStyles)
#include "tst_message_box_styles.moc"
