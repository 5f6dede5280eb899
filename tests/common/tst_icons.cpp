#include "ClassicLook.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>

// The icons live in a static library's resources, which only reach the program if the linker keeps them.
class IconsTest : public QObject
{
    Q_OBJECT

private slots:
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
        QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
        const QImage image = icon.pixmap(32, 32).toImage();
        QCOMPARE(image.size(), QSize(32, 32));
        // A transparent or blank image would pass the checks above.
        QVERIFY(image.pixelColor(16, 16).alpha() > 0);
    }

    void nameGeneratorHasAnIconOfItsOwn()
    {
        QVERIFY(appIcon().pixmap(32, 32).toImage() != nameGenIcon().pixmap(32, 32).toImage());
    }
};

QTEST_MAIN(IconsTest)
#include "tst_icons.moc"
