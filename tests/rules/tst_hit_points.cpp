// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "character/CharacterClass.h"
#include "character/CharacterSheet.h"
#include "helpers/Numbers.h"
#include "helpers/RandomSource.h"
#include "rules/ClassDraw.h"
#include "rules/HitPoints.h"
#include "support/ScriptedRandomSource.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {

using Kind = HitPointsOutcome::Kind;

// In a table of totals: none, as it lies outside the 16-bit range.
constexpr int noTotal = 1 << 20;

const CharacterClass& classNamed(const QString& name)
{
    for (const CharacterClass& characterClass : characterClasses) {
        if (name == characterClass.name)
            return characterClass;
    }
    qFatal("no class %s", qPrintable(name));
}

// A sheet whose class was drawn and whose hit points were set since: a refused command must leave "17" and 9.
CharacterSheet sheetWithClass(const QString& className, const QString& level)
{
    CharacterSheet sheet;
    sheet.className = className;
    sheet.level = level;
    sheet.hitPointsText = "17";
    sheet.rolledHitPoints = 9;
    // Never cleared in the program; cleared here so the test sees the commands set it.
    sheet.saveEnabled = false;
    return sheet;
}

} // namespace

class TestHitPoints : public QObject
{
    Q_OBJECT

private slots:
    void roll_data();
    void roll();
    void rollRefused_data();
    void rollRefused();
    void maximise_data();
    void maximise();
    void maximiseRefused_data();
    void maximiseRefused();
    void rollAndMaxTakeTurns();
    void largestTotals_data();
    void largestTotals();
    void largestRollAgreesWithTheRoll_data();
    void largestRollAgreesWithTheRoll();
};

// Lets QCOMPARE print an outcome that differs.
char* toString(const HitPointsOutcome& outcome)
{
    return qstrdup(QStringLiteral("HitPointsOutcome(%1, \"%2\", roll %3, die %4)")
                       .arg(int(outcome.kind))
                       .arg(outcome.level)
                       .arg(outcome.roll)
                       .arg(outcome.hitDie)
                       .toUtf8()
                       .constData());
}

void TestHitPoints::roll_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("draw");
    QTest::addColumn<int>("expected");

    QTest::newRow("Fighter level 1 rolls 1") << "Fighter"
                                             << "1"
                                             << "C" << 0.0 << 1;
    QTest::newRow("Fighter largest draw rolls 10") << "Fighter"
                                                   << "1"
                                                   << "C" << largestDraw << 10;
    QTest::newRow("Thief largest draw rolls 6") << "Thief"
                                                << "1"
                                                << "C" << largestDraw << 6;
    QTest::newRow("Priest largest draw rolls 8") << "Priest"
                                                 << "1"
                                                 << "C" << largestDraw << 8;
    QTest::newRow("Mage largest draw rolls 4") << "Mage"
                                               << "1"
                                               << "C" << largestDraw << 4;
    QTest::newRow("one roll times the level, not one per level") << "Priest"
                                                                 << "3"
                                                                 << "C" << drawFor(1, 8) << 3;
    QTest::newRow("level 0") << "Fighter"
                             << "0"
                             << "C" << drawFor(7, 10) << 0;
    QTest::newRow("level -2 Mage rolls 3") << "Mage"
                                           << "-2"
                                           << "C" << drawFor(3, 4) << -6;
    QTest::newRow("level -2 Mage rolls 4") << "Mage"
                                           << "-2"
                                           << "C" << drawFor(4, 4) << -8;
    QTest::newRow("level 0.5 roll 1: 0.5 goes to even 0") << "Mage"
                                                          << "0.5"
                                                          << "C" << drawFor(1, 4) << 0;
    QTest::newRow("level 0.5 roll 3: 1.5 goes to 2") << "Mage"
                                                     << "0.5"
                                                     << "C" << drawFor(3, 4) << 2;
    QTest::newRow("level 0.5 roll 5: 2.5 goes to even 2") << "Priest"
                                                          << "0.5"
                                                          << "C" << drawFor(5, 8) << 2;
    QTest::newRow("blanks around the level") << "Priest"
                                             << " 3 "
                                             << "C" << drawFor(8, 8) << 24;
    QTest::newRow("decimal comma locale") << "Mage"
                                          << "0,5"
                                          << "de_DE" << drawFor(3, 4) << 2;
    QTest::newRow("Fighter level 3276 still fits") << "Fighter"
                                                   << "3276"
                                                   << "C" << largestDraw << 32760;
    QTest::newRow("Fighter level -3276 still fits") << "Fighter"
                                                    << "-3276"
                                                    << "C" << largestDraw << -32760;
}

void TestHitPoints::roll()
{
    QFETCH(QString, className);
    QFETCH(QString, level);
    QFETCH(QString, locale);
    QFETCH(double, draw);
    QFETCH(int, expected);

    CharacterSheet sheet = sheetWithClass(className, level);
    CharacterSheet after = sheet;
    after.rolledHitPoints = qint16(expected);
    after.hitPointsText = QString::number(expected);
    after.saveEnabled = true;
    ScriptedRandomSource random({draw});

    QCOMPARE(rollHitPoints(sheet, random, QLocale(locale)), HitPointsOutcome{});
    QCOMPARE(random.draws(), 1);
    // The roll continues the sequence of the last random command.
    QCOMPARE(random.reseeds(), 0);
    QCOMPARE(sheet.rolledHitPoints, after.rolledHitPoints);
    QCOMPARE(sheet.hitPointsText, after.hitPointsText);
    QVERIFY(sheet == after);
}

void TestHitPoints::rollRefused_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QList<double>>("draws");
    QTest::addColumn<HitPointsOutcome>("outcome");
    QTest::addColumn<QString>("hitPointsText");
    QTest::addColumn<bool>("saveEnabled");

    // Without a class the stored roll is shown again; the level is not even read.
    const HitPointsOutcome noClass{.kind = Kind::NoClass};
    QTest::newRow("no class") << "Class"
                              << "1" << QList<double>{} << noClass << "9" << true;
    QTest::newRow("no class and a bad level") << "Class"
                                              << "abc" << QList<double>{} << noClass << "9" << true;
    QTest::newRow("class name with another letter case") << "fighter"
                                                         << "1" << QList<double>{} << noClass << "9" << true;

    for (const QString& level : {QString(), QStringLiteral("abc"), QStringLiteral("1e999"), QStringLiteral("3,5")}) {
        QTest::addRow("level \"%s\"", qPrintable(level))
            << "Fighter" << level << QList<double>{} << HitPointsOutcome{.kind = Kind::LevelNotANumber, .level = level}
            << "17" << false;
    }

    QTest::newRow("Fighter level 3277 overflows")
        << "Fighter"
        << "3277" << QList<double>{largestDraw}
        << HitPointsOutcome{.kind = Kind::OutOfRange, .level = "3277", .roll = 10, .hitDie = 10} << "17" << false;
    QTest::newRow("Fighter level -3277 overflows")
        << "Fighter"
        << " -3277 " << QList<double>{largestDraw}
        << HitPointsOutcome{.kind = Kind::OutOfRange, .level = " -3277 ", .roll = 10, .hitDie = 10} << "17" << false;
    QTest::newRow("Mage level 1e308 overflows")
        << "Mage"
        << "1e308" << QList<double>{drawFor(2, 4)}
        << HitPointsOutcome{.kind = Kind::OutOfRange, .level = "1e308", .roll = 2, .hitDie = 4} << "17" << false;
}

void TestHitPoints::rollRefused()
{
    QFETCH(QString, className);
    QFETCH(QString, level);
    QFETCH(QList<double>, draws);
    QFETCH(HitPointsOutcome, outcome);
    QFETCH(QString, hitPointsText);
    QFETCH(bool, saveEnabled);

    CharacterSheet sheet = sheetWithClass(className, level);
    CharacterSheet after = sheet;
    after.hitPointsText = hitPointsText;
    after.saveEnabled = saveEnabled;
    ScriptedRandomSource random(draws);

    QCOMPARE(rollHitPoints(sheet, random, QLocale(QLocale::C)), outcome);
    QCOMPARE(random.draws(), int(draws.size()));
    QCOMPARE(random.reseeds(), 0);
    QCOMPARE(sheet.hitPointsText, hitPointsText);
    QCOMPARE(sheet.rolledHitPoints, qint16(9));
    QVERIFY(sheet == after);
}

void TestHitPoints::maximise_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");

    QTest::newRow("Fighter level 1") << "Fighter"
                                     << "1"
                                     << "C"
                                     << "10";
    QTest::newRow("Mage level 1") << "Mage"
                                  << "1"
                                  << "C"
                                  << "4";
    QTest::newRow("Priest level 3") << "Priest"
                                    << "3"
                                    << "C"
                                    << "24";
    QTest::newRow("blanks around the level") << "Priest"
                                             << " 3 "
                                             << "C"
                                             << "24";
    QTest::newRow("Thief level 1.25 keeps the fraction") << "Thief"
                                                         << "1.25"
                                                         << "C"
                                                         << "7.5";
    QTest::newRow("level 0") << "Fighter"
                             << "0"
                             << "C"
                             << "0";
    QTest::newRow("Mage level -2") << "Mage"
                                   << "-2"
                                   << "C"
                                   << "-8";
    QTest::newRow("Mage level 0.5") << "Mage"
                                    << "0.5"
                                    << "C"
                                    << "2";
    QTest::newRow("not limited to 16 bits") << "Fighter"
                                            << "3277"
                                            << "C"
                                            << "32770";
    QTest::newRow("decimal comma locale") << "Mage"
                                          << "0,5"
                                          << "de_DE"
                                          << "2";
    QTest::newRow("decimal comma in the result") << "Thief"
                                                 << "1,25"
                                                 << "de_DE"
                                                 << "7,5";
}

void TestHitPoints::maximise()
{
    QFETCH(QString, className);
    QFETCH(QString, level);
    QFETCH(QString, locale);
    QFETCH(QString, expected);

    CharacterSheet sheet = sheetWithClass(className, level);
    CharacterSheet after = sheet;
    after.hitPointsText = expected;
    after.saveEnabled = true;

    QCOMPARE(maximiseHitPoints(sheet, QLocale(locale)), HitPointsOutcome{});
    QCOMPARE(sheet.hitPointsText, expected);
    QCOMPARE(sheet.rolledHitPoints, qint16(9));
    QVERIFY(sheet == after);
}

void TestHitPoints::maximiseRefused_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("level");
    QTest::addColumn<HitPointsOutcome>("outcome");
    QTest::addColumn<bool>("saveEnabled");

    // Without a class nothing but saveEnabled changes.
    QTest::newRow("no class") << "Class"
                              << "1" << HitPointsOutcome{.kind = Kind::NoClass} << true;
    QTest::newRow("no class and a bad level") << "Class"
                                              << "abc" << HitPointsOutcome{.kind = Kind::NoClass} << true;
    for (const QString& level : {QString(), QStringLiteral("abc"), QStringLiteral("1e999")}) {
        QTest::addRow("level \"%s\"", qPrintable(level))
            << "Mage" << level << HitPointsOutcome{.kind = Kind::LevelNotANumber, .level = level} << false;
    }
    QTest::newRow("infinite maximum") << "Fighter"
                                      << "1e308"
                                      << HitPointsOutcome{.kind = Kind::NotFinite, .level = "1e308", .hitDie = 10}
                                      << false;
}

void TestHitPoints::maximiseRefused()
{
    QFETCH(QString, className);
    QFETCH(QString, level);
    QFETCH(HitPointsOutcome, outcome);
    QFETCH(bool, saveEnabled);

    CharacterSheet sheet = sheetWithClass(className, level);
    CharacterSheet after = sheet;
    after.saveEnabled = saveEnabled;

    QCOMPARE(maximiseHitPoints(sheet, QLocale(QLocale::C)), outcome);
    QCOMPARE(sheet.hitPointsText, QStringLiteral("17"));
    QVERIFY(sheet == after);
}

void TestHitPoints::rollAndMaxTakeTurns()
{
    CharacterSheet sheet;
    sheet.abilityTexts = {"8", "8", "8", "8", "15", "8"};
    sheet.level = "3";
    const QLocale locale(QLocale::C);
    ScriptedRandomSource random({drawFor(4, 4), drawFor(5, 8), drawFor(4, 4)});

    QCOMPARE(drawClass(sheet, random, locale), ClassDrawOutcome::Drawn);
    QCOMPARE(sheet.className, QStringLiteral("Priest"));
    QVERIFY(sheet.rollForHpEnabled && sheet.maxEnabled);

    QCOMPARE(maximiseHitPoints(sheet, locale), HitPointsOutcome{});
    QCOMPARE(sheet.hitPointsText, QStringLiteral("24"));
    QCOMPARE(sheet.rolledHitPoints, qint16(0));

    // Roll after Max replaces the shown maximum.
    QCOMPARE(rollHitPoints(sheet, random, locale), HitPointsOutcome{});
    QCOMPARE(sheet.hitPointsText, QStringLiteral("15"));
    QCOMPARE(sheet.rolledHitPoints, qint16(15));

    // Max after Roll shows the maximum but keeps the rolled value.
    QCOMPARE(maximiseHitPoints(sheet, locale), HitPointsOutcome{});
    QCOMPARE(sheet.hitPointsText, QStringLiteral("24"));
    QCOMPARE(sheet.rolledHitPoints, qint16(15));

    // A new class draw clears both.
    QCOMPARE(drawClass(sheet, random, locale), ClassDrawOutcome::Drawn);
    QCOMPARE(sheet.hitPointsText, QStringLiteral("0"));
    QCOMPARE(sheet.rolledHitPoints, qint16(0));

    // The hit point roll never re-seeds: only the two class draws did.
    QCOMPARE(random.reseeds(), 2);
    QCOMPARE(random.draws(), 3);
}

void TestHitPoints::largestTotals_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<double>("level");
    QTest::addColumn<int>("largestRoll"); // outside the 16-bit range: none
    QTest::addColumn<double>("maximum");  // infinity: none

    constexpr double infinite = std::numeric_limits<double>::infinity();
    QTest::newRow("Fighter 3276.7 rounds to 32767") << "Fighter" << 3276.7 << 32767 << 32767.0;
    QTest::newRow("Fighter 3276.75 rounds to 32768") << "Fighter" << 3276.75 << noTotal << 32767.5;
    QTest::newRow("Fighter -3276.8") << "Fighter" << -3276.8 << -32768 << -32768.0;
    QTest::newRow("Fighter -3276.86") << "Fighter" << -3276.86 << noTotal << -32768.6;
    QTest::newRow("Mage 8191.75") << "Mage" << 8191.75 << 32767 << 32767.0;
    QTest::newRow("Mage 8192") << "Mage" << 8192.0 << noTotal << 32768.0;
    QTest::newRow("Thief 0.5 gives 3") << "Thief" << 0.5 << 3 << 3.0;
    QTest::newRow("Priest 0.3125: 2.5 goes to the even 2") << "Priest" << 0.3125 << 2 << 2.5;
    QTest::newRow("Priest 0") << "Priest" << 0.0 << 0 << 0.0;
    QTest::newRow("Fighter 4e307: no finite maximum") << "Fighter" << 4e307 << noTotal << infinite;
    QTest::newRow("Mage 4e307: a finite maximum") << "Mage" << 4e307 << noTotal << 1.6e308;
}

void TestHitPoints::largestTotals()
{
    QFETCH(QString, className);
    QFETCH(double, level);
    QFETCH(int, largestRoll);
    QFETCH(double, maximum);
    const CharacterClass& characterClass = classNamed(className);

    const std::optional<qint16> rolled = largestRolledHitPoints(characterClass, level);
    if (largestRoll == noTotal)
        QVERIFY(!rolled.has_value());
    else
        QCOMPARE(rolled, std::optional<qint16>(qint16(largestRoll)));
    const std::optional<double> most = maximumHitPoints(characterClass, level);
    if (std::isinf(maximum))
        QVERIFY(!most.has_value());
    else
        QCOMPARE(most, std::optional<double>(maximum));
}

void TestHitPoints::largestRollAgreesWithTheRoll_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("level");
    for (const CharacterClass& characterClass : characterClasses) {
        for (const char* level : {"1", "-3", "0.3125", "3276.75", "-3276.8", "8191.75", "8192", "1e308", "4e307"})
            QTest::addRow("%s %s", characterClass.name.data(), level) << QString(characterClass.name) << level;
    }
}

// Asking the question before rolling is only worth it if the roll with the die's largest face says the same.
void TestHitPoints::largestRollAgreesWithTheRoll()
{
    QFETCH(QString, className);
    QFETCH(QString, level);
    CharacterSheet sheet = sheetWithClass(className, level);
    ScriptedRandomSource random({largestDraw});
    const HitPointsOutcome rolled = rollHitPoints(sheet, random, QLocale(QLocale::C));
    const std::optional<qint16> largest = largestRolledHitPoints(classNamed(className), level.toDouble());

    QCOMPARE(rolled.kind == Kind::Set, largest.has_value());
    if (largest)
        QCOMPARE(sheet.rolledHitPoints, *largest);
    CharacterSheet maximised = sheetWithClass(className, level);
    const HitPointsOutcome max = maximiseHitPoints(maximised, QLocale(QLocale::C));
    const std::optional<double> maximum = maximumHitPoints(classNamed(className), level.toDouble());
    QCOMPARE(max.kind == Kind::Set, maximum.has_value());
    if (maximum)
        QCOMPARE(maximised.hitPointsText, numberToText(*maximum, QLocale(QLocale::C)));
}

QTEST_GUILESS_MAIN(TestHitPoints)
#include "tst_hit_points.moc"
