// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "character/CharacterSheet.h"
#include "cli/CharacterMaker.h"
#include "support/ScriptedRandomSource.h"

#include <QTest>

class TestCharacterMaker : public QObject
{
    Q_OBJECT

private slots:
    void refusalsAreOneLineEach_data();
    void refusalsAreOneLineEach();
};

void TestCharacterMaker::refusalsAreOneLineEach_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<bool>("max");            // Max, or else Roll For HP
    QTest::addColumn<QList<double>>("draws"); // after the scores: the class, then the roll where there is one
    QTest::addColumn<QString>("expected");

    QTest::newRow("a draw outside its range")
        << "1" << false << QList<double>{1.0} << "the random source drew a value outside 0 to 1 for the class";
    QTest::newRow("a level that is no number")
        << "abc" << false << QList<double>{drawFor(1, 4)}
        << "--level must be a number such as 1, 2 or 1.5, written as your locale writes numbers, not \"abc\"";
    QTest::newRow("a roll times the level beyond 16 bits names the roll")
        << "5000" << false << QList<double>{drawFor(1, 4), drawFor(7, 10)}
        << "--level \"5000\" is too far from 0 for --hp roll: a Fighter's roll of 7 times the level leaves the hit "
           "points' range of -32768 to 32767; give a level nearer 0";
    QTest::newRow("a maximum beyond every number names the die")
        << "1e308" << true << QList<double>{drawFor(3, 4)}
        << "--level \"1e308\" is too far from 0 for --hp max: a Mage's 4 times the level is not a finite number; "
           "give a level nearer 0";
}

// The checks made before the first character rule these out; should a rule refuse all the same, the command line
// says why in its own words.
void TestCharacterMaker::refusalsAreOneLineEach()
{
    QFETCH(QString, level);
    QFETCH(bool, max);
    QFETCH(QList<double>, draws);
    QFETCH(QString, expected);

    ScriptedRandomSource random(QList<double>(18, 0.5) + draws); // every score 12 (Strength) or 10
    CharacterSheet sheet;
    const CharacterRecipe recipe{qint16(1), level, max ? HitPointRule::Max : HitPointRule::Roll};

    QCOMPARE(makeCharacter(sheet, random, recipe, QLocale(QLocale::C)), std::optional<QString>(expected));
    QCOMPARE(random.remaining(), 0);
}

QTEST_GUILESS_MAIN(TestCharacterMaker)
#include "tst_character_maker.moc"
