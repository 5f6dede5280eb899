// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MessageBoxPresenter.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

class TestMessageBoxPresenter : public QObject
{
    Q_OBJECT

private slots:
    void showsTheTextAsItStands_data();
    void showsTheTextAsItStands();
};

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
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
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
