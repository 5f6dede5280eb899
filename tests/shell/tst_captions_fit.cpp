// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AllWindows.h"
#include "ClassicLook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

// Every caption must be readable whole in the fonts the program really uses: labels on their one line, buttons
// wrapped onto as many lines as their height holds.
class TestCaptionsFit : public QObject, private AllWindows
{
    Q_OBJECT

private slots:
    void initTestCase();
    void captionsFit_data();
    void captionsFit();
};

void TestCaptionsFit::initTestCase()
{
    // CTest runs this again with QT_SCALE_FACTOR=2: make sure the scale really took.
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        QCOMPARE(qApp->devicePixelRatio(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    loadClassicFonts();
    buildWindows();
}

void TestCaptionsFit::captionsFit_data()
{
    QTest::addColumn<QWidget*>("control");
    for (QWidget* window : std::initializer_list<QWidget*>{title.get(), sheet.get(), generator.get()}) {
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (control->objectName() == "Label17")
                continue; // never shown
            if (qobject_cast<QLabel*>(control) || qobject_cast<QAbstractButton*>(control) ||
                qobject_cast<QGroupBox*>(control))
                QTest::addRow("%s/%s", qPrintable(window->objectName()), qPrintable(control->objectName())) << control;
        }
    }
}

void TestCaptionsFit::captionsFit()
{
    QFETCH(QWidget*, control);
    const QFontMetrics metrics(control->font());
    if (auto* label = qobject_cast<QLabel*>(control)) {
        const int flags = label->wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine;
        const QRect needed = metrics.boundingRect(label->contentsRect(), flags, label->text());
        QVERIFY2(needed.width() <= label->width() && needed.height() <= label->height() + 2,
                 qPrintable(QString("\"%1\" needs %2x%3, has %4x%5")
                                .arg(label->text())
                                .arg(needed.width())
                                .arg(needed.height())
                                .arg(label->width())
                                .arg(label->height())));
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        if (button->inherits("QRadioButton")) {
            // The caption sits beside the indicator on one line; the style knows how much room that takes.
            QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(QString("\"%1\" needs %2, has %3")
                                                                                   .arg(button->text())
                                                                                   .arg(button->sizeHint().width())
                                                                                   .arg(button->width())));
            return;
        }
        const int available = button->width() - 4;
        const QRect needed = metrics.boundingRect(QRect(0, 0, available, 1000), Qt::TextWordWrap, button->text());
        QVERIFY2(needed.width() <= available && needed.height() <= button->height(),
                 qPrintable(QString("\"%1\" needs %2x%3, has %4x%5")
                                .arg(button->text())
                                .arg(needed.width())
                                .arg(needed.height())
                                .arg(available)
                                .arg(button->height())));
    } else if (auto* frame = qobject_cast<QGroupBox*>(control)) {
        QVERIFY(metrics.horizontalAdvance(frame->title()) < frame->width());
    }
}

QTEST_MAIN(TestCaptionsFit)
#include "tst_captions_fit.moc"
