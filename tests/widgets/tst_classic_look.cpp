// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/SkipAware.h"
#include "widgets/ClassicLook.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

class ClassicLookTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { loadClassicFonts(); }

    // The layouts give 12, 13.5 and 18 point captions; a bitmap font with one size would draw them all alike and
    // make 8-point captions too wide for their controls.
    void fontHasTheSizeAskedFor_data()
    {
        QTest::addColumn<qreal>("pointSize");
        QTest::newRow("default") << qreal(8);
        QTest::newRow("ability captions") << qreal(12);
        QTest::newRow("name box") << qreal(13.5);
        QTest::newRow("scores and title") << qreal(18);
    }

    void fontHasTheSizeAskedFor()
    {
        QFETCH(qreal, pointSize);
        const QFontInfo info(classicFont(pointSize));
        QVERIFY2(qAbs(info.pointSizeF() - pointSize) <= 0.5,
                 qPrintable(QStringLiteral("%1 point came out as %2 at %3 point")
                                .arg(pointSize)
                                .arg(info.family())
                                .arg(info.pointSizeF())));
        QVERIFY(!info.bold());
        QVERIFY(!info.italic());
    }

    // The bitmap face is taken at the one size it has, but never on a screen scaled up, where its fixed pixels
    // would be blocky or too small. CTest runs this test again with QT_SCALE_FACTOR=2.
    void bitmapFaceOnlyOnUnscaledScreens()
    {
        const QString classic = QStringLiteral("MS Sans Serif");
        if (QFontDatabase::isScalable(classic) || QFontDatabase::pointSizes(classic).isEmpty())
            ROLLWRIGHT_SKIP("no bitmap MS Sans Serif installed (fonts-wine)");
        if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
            QCOMPARE(qApp->devicePixelRatio(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
        const bool scaled = qApp->devicePixelRatio() > 1;
        for (int size : QFontDatabase::pointSizes(classic)) {
            const QFontInfo info(classicFont(size));
            QCOMPARE(info.family() == classic, !scaled);
            QVERIFY(QFontDatabase::isScalable(info.family()) || !scaled);
        }
    }

    // A 32-point icon on a screen scaled by two is 64 pixels, scaled once and not twice over.
    void iconsFollowTheScreen_data() { iconsAreCompiledIn_data(); }

    void iconsFollowTheScreen()
    {
        QFETCH(QIcon, icon);
        const qreal ratio = qApp->devicePixelRatio();
        const QPixmap shown = icon.pixmap(QSize(32, 32));
        QCOMPARE(shown.size(), QSize(32, 32) * ratio);
        QCOMPARE(shown.devicePixelRatio(), ratio);
    }

    // The icons live in a static library's resources, which only reach the program if the linker keeps them.
    void iconsAreCompiledIn_data()
    {
        QTest::addColumn<QIcon>("icon");
        QTest::newRow("app") << appIcon();
        QTest::newRow("name generator") << nameGenIcon();
    }

    void iconsAreCompiledIn()
    {
        QFETCH(QIcon, icon);
        QVERIFY(!icon.isNull());
        const QImage image = icon.pixmap(32, 32).toImage();
        QCOMPARE(image.size(), QSize(32, 32));
        // A transparent or blank image would pass the checks above.
        QVERIFY(image.pixelColor(16, 16).alpha() > 0);
        // Drawn from the SVG at each size a screen asks for, not the 32-pixel picture blown up.
        const QImage large = icon.pixmap(64, 64).toImage();
        QCOMPARE(large.size(), QSize(64, 64));
        QVERIFY(large.convertToFormat(QImage::Format_ARGB32) !=
                image.scaled(64, 64).convertToFormat(QImage::Format_ARGB32));
    }

    // On an ordinary screen the window manager gets the 32-pixel picture itself, pixel for pixel, as the icon's
    // one size; an icon without sizes of its own would be rendered at four sizes as each window opens.
    void ordinaryScreensGetThePicture_data()
    {
        QTest::addColumn<QIcon>("icon");
        QTest::addColumn<QString>("picture");
        QTest::newRow("app") << appIcon() << QStringLiteral(":/icons/rollwright.png");
        QTest::newRow("name generator") << nameGenIcon() << QStringLiteral(":/icons/namegen.png");
    }

    void ordinaryScreensGetThePicture()
    {
        QFETCH(QIcon, icon);
        QFETCH(QString, picture);
        QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(32, 32)});
        const QImage expected = QImage(picture).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QVERIFY(!expected.isNull());
        QCOMPARE(icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), expected);
        QCOMPARE(icon.actualSize(QSize(32, 32)), QSize(32, 32));
        QCOMPARE(icon.pixmap(16, 16).size(), QSize(16, 16));
    }

    void nameGeneratorHasAnIconOfItsOwn()
    {
        QVERIFY(appIcon().pixmap(32, 32).toImage() != nameGenIcon().pixmap(32, 32).toImage());
    }

    // The end-to-end scripts click controls by their layout in twips, with a rounding of their own in each
    // language; a click must land where the program put the control.
    void endToEndScriptsRoundTwipsAsTheProgramDoes_data()
    {
        QTest::addColumn<QString>("interpreter");
        QTest::addColumn<QStringList>("arguments"); // then the folder of the scripts and the largest twips
        QTest::newRow("shell") << "bash"
                               << QStringList{"-c",
                                              "source \"$0/common.sh\"; for ((t = 0; t <= $1; t++)); do px $t; done"};
        QTest::newRow("Python") << "python3"
                                << QStringList{
                                       "-B", "-c",
                                       "import sys; sys.path.insert(0, sys.argv[1]); from e2e_common import px; "
                                       "print(*(px(t) for t in range(int(sys.argv[2]) + 1)), sep='\\n')"};
    }

    void endToEndScriptsRoundTwipsAsTheProgramDoes()
    {
        QFETCH(QString, interpreter);
        QFETCH(QStringList, arguments);
        if (QStandardPaths::findExecutable(interpreter).isEmpty())
            ROLLWRIGHT_SKIP("the interpreter of these scripts is not installed");
        // Beyond the largest layout, 9000 twips, with every remainder of 15 many times over.
        constexpr int largest = 20000;
        QStringList expected;
        for (int value = 0; value <= largest; ++value)
            expected << QString::number(twips(value));

        QProcess script;
        script.start(interpreter, arguments << QStringLiteral(E2E_DIR) << QString::number(largest));
        QVERIFY(script.waitForFinished(60000));
        QCOMPARE(script.exitCode(), 0);
        QCOMPARE(QString::fromLatin1(script.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts), expected);
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    ClassicLookTest test;
    return exitCodeForCTest(QTest::qExec(&test, argc, argv));
}

#include "tst_classic_look.moc"
