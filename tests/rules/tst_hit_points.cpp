// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "character/CharacterSheet.h"
#include "helpers/RandomSource.h"
#include "rules/ClassDraw.h"
#include "rules/HitPoints.h"
#include "support/ScriptedPresenter.h"
#include "support/ScriptedRandomSource.h"

#include <QTest>

namespace {

const Message rollFirst{"You need to roll and choose a class first!", "Roll First!!!!", 63};

Message levelNotANumber(const QString& level)
{
    return {QStringLiteral("The level \"%1\" is not a number. Type a number such as 1, 2 or 3 in the Level box.")
                .arg(level),
            "Level", 48};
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
};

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

    const std::optional<Message> message = rollHitPoints(sheet, random, QLocale(locale));

    QVERIFY(!message.has_value());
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
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("hitPointsText");
    QTest::addColumn<bool>("saveEnabled");

    // Without a class the stored roll is shown again; the level is not even read.
    QTest::newRow("no class") << "Class"
                              << "1" << QList<double>{} << rollFirst.text << rollFirst.title << rollFirst.style << "9"
                              << true;
    QTest::newRow("no class and a bad level")
        << "Class"
        << "abc" << QList<double>{} << rollFirst.text << rollFirst.title << rollFirst.style << "9" << true;
    QTest::newRow("class name with another letter case")
        << "fighter"
        << "1" << QList<double>{} << rollFirst.text << rollFirst.title << rollFirst.style << "9" << true;

    for (const QString& level : {QString(), QStringLiteral("abc"), QStringLiteral("1e999"), QStringLiteral("3,5")}) {
        const Message refused = levelNotANumber(level);
        QTest::addRow("level \"%s\"", qPrintable(level))
            << "Fighter" << level << QList<double>{} << refused.text << refused.title << refused.style << "17" << false;
    }

    QTest::newRow("Fighter level 3277 overflows")
        << "Fighter"
        << "3277" << QList<double>{largestDraw}
        << "The hit points are too large to hold: a roll of 10 times level 3277 lies outside -32768 to 32767. Type a "
           "level nearer to 0 in the Level box."
        << "Hit Points" << 48 << "17" << false;
    QTest::newRow("Fighter level -3277 overflows")
        << "Fighter"
        << " -3277 " << QList<double>{largestDraw}
        << "The hit points are too large to hold: a roll of 10 times level -3277 lies outside -32768 to 32767. Type a "
           "level nearer to 0 in the Level box."
        << "Hit Points" << 48 << "17" << false;
    QTest::newRow("Mage level 1e308 overflows")
        << "Mage"
        << "1e308" << QList<double>{drawFor(2, 4)}
        << "The hit points are too large to hold: a roll of 2 times level 1e308 lies outside -32768 to 32767. Type a "
           "level nearer to 0 in the Level box."
        << "Hit Points" << 48 << "17" << false;
}

void TestHitPoints::rollRefused()
{
    QFETCH(QString, className);
    QFETCH(QString, level);
    QFETCH(QList<double>, draws);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(int, style);
    QFETCH(QString, hitPointsText);
    QFETCH(bool, saveEnabled);

    CharacterSheet sheet = sheetWithClass(className, level);
    CharacterSheet after = sheet;
    after.hitPointsText = hitPointsText;
    after.saveEnabled = saveEnabled;
    ScriptedRandomSource random(draws);

    const std::optional<Message> message = rollHitPoints(sheet, random, QLocale(QLocale::C));

    QVERIFY(message.has_value());
    QCOMPARE(*message, (Message{text, title, style}));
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

    const std::optional<Message> message = maximiseHitPoints(sheet, QLocale(locale));

    QVERIFY(!message.has_value());
    QCOMPARE(sheet.hitPointsText, expected);
    QCOMPARE(sheet.rolledHitPoints, qint16(9));
    QVERIFY(sheet == after);
}

void TestHitPoints::maximiseRefused_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("saveEnabled");

    // Without a class nothing is said and nothing but saveEnabled changes.
    QTest::newRow("no class") << "Class"
                              << "1" << QString() << QString() << 0 << true;
    QTest::newRow("no class and a bad level") << "Class"
                                              << "abc" << QString() << QString() << 0 << true;
    for (const QString& level : {QString(), QStringLiteral("abc"), QStringLiteral("1e999")}) {
        const Message refused = levelNotANumber(level);
        QTest::addRow("level \"%s\"", qPrintable(level))
            << "Mage" << level << refused.text << refused.title << refused.style << false;
    }
    QTest::newRow("infinite maximum") << "Fighter"
                                      << "1e308"
                                      << "The level \"1e308\" is too large to work out the maximum hit points. Type "
                                         "a level nearer to 0 in the Level box."
                                      << "Level" << 48 << false;
}

void TestHitPoints::maximiseRefused()
{
    QFETCH(QString, className);
    QFETCH(QString, level);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(int, style);
    QFETCH(bool, saveEnabled);

    CharacterSheet sheet = sheetWithClass(className, level);
    CharacterSheet after = sheet;
    after.saveEnabled = saveEnabled;

    const std::optional<Message> message = maximiseHitPoints(sheet, QLocale(QLocale::C));

    if (title.isEmpty()) {
        QVERIFY(!message.has_value());
    } else {
        QVERIFY(message.has_value());
        QCOMPARE(*message, (Message{text, title, style}));
    }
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

    QVERIFY(!drawClass(sheet, random, locale).has_value());
    QCOMPARE(sheet.className, QStringLiteral("Priest"));
    QVERIFY(sheet.rollForHpEnabled && sheet.maxEnabled);

    QVERIFY(!maximiseHitPoints(sheet, locale).has_value());
    QCOMPARE(sheet.hitPointsText, QStringLiteral("24"));
    QCOMPARE(sheet.rolledHitPoints, qint16(0));

    // Roll after Max replaces the shown maximum.
    QVERIFY(!rollHitPoints(sheet, random, locale).has_value());
    QCOMPARE(sheet.hitPointsText, QStringLiteral("15"));
    QCOMPARE(sheet.rolledHitPoints, qint16(15));

    // Max after Roll shows the maximum but keeps the rolled value.
    QVERIFY(!maximiseHitPoints(sheet, locale).has_value());
    QCOMPARE(sheet.hitPointsText, QStringLiteral("24"));
    QCOMPARE(sheet.rolledHitPoints, qint16(15));

    // A new class draw clears both.
    QVERIFY(!drawClass(sheet, random, locale).has_value());
    QCOMPARE(sheet.hitPointsText, QStringLiteral("0"));
    QCOMPARE(sheet.rolledHitPoints, qint16(0));

    // The hit point roll never re-seeds: only the two class draws did.
    QCOMPARE(random.reseeds(), 2);
    QCOMPARE(random.draws(), 3);
}

QTEST_GUILESS_MAIN(TestHitPoints)
#include "tst_hit_points.moc"
