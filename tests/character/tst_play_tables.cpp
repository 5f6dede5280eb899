// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "character/PlayTables.h"

#include <QTest>

using Throws = std::array<int, savingThrowCount>;
Q_DECLARE_METATYPE(Throws)

class TestPlayTables : public QObject
{
    Q_OBJECT

private slots:
    void valuesOfThePublishedTables_data();
    void valuesOfThePublishedTables();
    void noValuesWithoutAClassOrAWholeLevel_data();
    void noValuesWithoutAClassOrAWholeLevel();
};

// Every level of every group, as the second edition's tables give them: THAC0 from the table of THAC0 by group
// and level, and the saving throws (paralyzation, poison or death magic; rod, staff or wand; petrification or
// polymorph; breath weapon; spell) from the table by group and level band.
void TestPlayTables::valuesOfThePublishedTables_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("level");
    QTest::addColumn<int>("thac0");
    QTest::addColumn<Throws>("throws");
    const auto row = [](const char* className, const char* level, int thac0, Throws throws) {
        QTest::addRow("%s %s", className, level)
            << QString::fromLatin1(className) << QString::fromLatin1(level) << thac0 << throws;
    };
    row("Fighter", "1", 20, {14, 16, 15, 17, 17});
    row("Fighter", "2", 19, {14, 16, 15, 17, 17});
    row("Fighter", "3", 18, {13, 15, 14, 16, 16});
    row("Fighter", "4", 17, {13, 15, 14, 16, 16});
    row("Fighter", "5", 16, {11, 13, 12, 13, 14});
    row("Fighter", "6", 15, {11, 13, 12, 13, 14});
    row("Fighter", "7", 14, {10, 12, 11, 12, 13});
    row("Fighter", "8", 13, {10, 12, 11, 12, 13});
    row("Fighter", "9", 12, {8, 10, 9, 9, 11});
    row("Fighter", "10", 11, {8, 10, 9, 9, 11});
    row("Fighter", "11", 10, {7, 9, 8, 8, 10});
    row("Fighter", "12", 9, {7, 9, 8, 8, 10});
    row("Fighter", "13", 8, {5, 7, 6, 5, 8});
    row("Fighter", "14", 7, {5, 7, 6, 5, 8});
    row("Fighter", "15", 6, {4, 6, 5, 4, 7});
    row("Fighter", "16", 5, {4, 6, 5, 4, 7});
    row("Fighter", "17", 4, {3, 5, 4, 4, 6});
    row("Fighter", "18", 3, {3, 5, 4, 4, 6});
    row("Fighter", "19", 2, {3, 5, 4, 4, 6});
    row("Fighter", "20", 1, {3, 5, 4, 4, 6});
    row("Mage", "1", 20, {14, 11, 13, 15, 12});
    row("Mage", "2", 20, {14, 11, 13, 15, 12});
    row("Mage", "3", 20, {14, 11, 13, 15, 12});
    row("Mage", "4", 19, {14, 11, 13, 15, 12});
    row("Mage", "5", 19, {14, 11, 13, 15, 12});
    row("Mage", "6", 19, {13, 9, 11, 13, 10});
    row("Mage", "7", 18, {13, 9, 11, 13, 10});
    row("Mage", "8", 18, {13, 9, 11, 13, 10});
    row("Mage", "9", 18, {13, 9, 11, 13, 10});
    row("Mage", "10", 17, {13, 9, 11, 13, 10});
    row("Mage", "11", 17, {11, 7, 9, 11, 8});
    row("Mage", "12", 17, {11, 7, 9, 11, 8});
    row("Mage", "13", 16, {11, 7, 9, 11, 8});
    row("Mage", "14", 16, {11, 7, 9, 11, 8});
    row("Mage", "15", 16, {11, 7, 9, 11, 8});
    row("Mage", "16", 15, {10, 5, 7, 9, 6});
    row("Mage", "17", 15, {10, 5, 7, 9, 6});
    row("Mage", "18", 15, {10, 5, 7, 9, 6});
    row("Mage", "19", 14, {10, 5, 7, 9, 6});
    row("Mage", "20", 14, {10, 5, 7, 9, 6});
    row("Priest", "1", 20, {10, 14, 13, 16, 15});
    row("Priest", "2", 20, {10, 14, 13, 16, 15});
    row("Priest", "3", 20, {10, 14, 13, 16, 15});
    row("Priest", "4", 18, {9, 13, 12, 15, 14});
    row("Priest", "5", 18, {9, 13, 12, 15, 14});
    row("Priest", "6", 18, {9, 13, 12, 15, 14});
    row("Priest", "7", 16, {7, 11, 10, 13, 12});
    row("Priest", "8", 16, {7, 11, 10, 13, 12});
    row("Priest", "9", 16, {7, 11, 10, 13, 12});
    row("Priest", "10", 14, {6, 10, 9, 12, 11});
    row("Priest", "11", 14, {6, 10, 9, 12, 11});
    row("Priest", "12", 14, {6, 10, 9, 12, 11});
    row("Priest", "13", 12, {5, 9, 8, 11, 10});
    row("Priest", "14", 12, {5, 9, 8, 11, 10});
    row("Priest", "15", 12, {5, 9, 8, 11, 10});
    row("Priest", "16", 10, {4, 8, 7, 10, 9});
    row("Priest", "17", 10, {4, 8, 7, 10, 9});
    row("Priest", "18", 10, {4, 8, 7, 10, 9});
    row("Priest", "19", 8, {2, 6, 5, 8, 7});
    row("Priest", "20", 8, {2, 6, 5, 8, 7});
    row("Thief", "1", 20, {13, 14, 12, 16, 15});
    row("Thief", "2", 20, {13, 14, 12, 16, 15});
    row("Thief", "3", 19, {13, 14, 12, 16, 15});
    row("Thief", "4", 19, {13, 14, 12, 16, 15});
    row("Thief", "5", 18, {12, 12, 11, 15, 13});
    row("Thief", "6", 18, {12, 12, 11, 15, 13});
    row("Thief", "7", 17, {12, 12, 11, 15, 13});
    row("Thief", "8", 17, {12, 12, 11, 15, 13});
    row("Thief", "9", 16, {11, 10, 10, 14, 11});
    row("Thief", "10", 16, {11, 10, 10, 14, 11});
    row("Thief", "11", 15, {11, 10, 10, 14, 11});
    row("Thief", "12", 15, {11, 10, 10, 14, 11});
    row("Thief", "13", 14, {10, 8, 9, 13, 9});
    row("Thief", "14", 14, {10, 8, 9, 13, 9});
    row("Thief", "15", 13, {10, 8, 9, 13, 9});
    row("Thief", "16", 13, {10, 8, 9, 13, 9});
    row("Thief", "17", 12, {9, 6, 8, 12, 7});
    row("Thief", "18", 12, {9, 6, 8, 12, 7});
    row("Thief", "19", 11, {9, 6, 8, 12, 7});
    row("Thief", "20", 11, {9, 6, 8, 12, 7});
    // The level as a player may type it.
    row("Priest", " 7 ", 16, {7, 11, 10, 13, 12});
    row("Mage", "06", 19, {13, 9, 11, 13, 10});
    row("Thief", "5.0", 18, {12, 12, 11, 15, 13});
    row("Fighter", "20,00", 1, {3, 5, 4, 4, 6});
}

void TestPlayTables::valuesOfThePublishedTables()
{
    QFETCH(QString, className);
    QFETCH(QString, level);
    QFETCH(int, thac0);
    QFETCH(Throws, throws);
    CharacterSheet sheet;
    sheet.className = className;
    sheet.level = level;

    const std::optional<PlayValues> values = playValues(sheet);

    QVERIFY(values);
    QCOMPARE(values->thac0, thac0);
    for (const SavingThrow save : allSavingThrows)
        QVERIFY2(values->savingThrows[index(save)] == throws[index(save)], savingThrowName(save).data());
}

void TestPlayTables::noValuesWithoutAClassOrAWholeLevel_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("level");
    QTest::newRow("a level with a fraction") << "Fighter"
                                             << "2.5";
    QTest::newRow("level 0") << "Mage"
                             << "0";
    QTest::newRow("level 21") << "Priest"
                              << "21";
    QTest::newRow("a negative level") << "Thief"
                                      << "-3";
    QTest::newRow("a level far beyond") << "Fighter"
                                        << "100000000000000000001";
    QTest::newRow("no level") << "Fighter"
                              << "";
    QTest::newRow("a level in words") << "Mage"
                                      << "three";
    QTest::newRow("a number after the level") << "Priest"
                                              << "3 4";
    QTest::newRow("a separator and no fraction") << "Thief"
                                                 << "3.";
    QTest::newRow("no class drawn") << "Class"
                                    << "1";
    QTest::newRow("a class in other letters") << "fighter"
                                              << "1";
}

void TestPlayTables::noValuesWithoutAClassOrAWholeLevel()
{
    QFETCH(QString, className);
    QFETCH(QString, level);
    CharacterSheet sheet;
    sheet.className = className;
    sheet.level = level;

    QVERIFY(!playValues(sheet));
}

QTEST_APPLESS_MAIN(TestPlayTables)
#include "tst_play_tables.moc"
