// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "character/CharacterSheet.h"
#include "helpers/RandomSource.h"
#include "rules/ClassDraw.h"
#include "support/ScriptedRandomSource.h"

#include <QTest>

#include <array>

namespace {

// Six ability texts in Strength, Dexterity, Constitution, Intelligence, Wisdom, Charisma order.
CharacterSheet sheetWith(const QString& race, const QStringList& abilities)
{
    CharacterSheet sheet;
    sheet.race = race;
    for (int i = 0; i < abilityCount; ++i)
        sheet.abilityTexts[i] = abilities.at(i);
    sheet.rollForClassEnabled = true;
    return sheet;
}

QList<double> classDraws(std::initializer_list<int> classNumbers)
{
    QList<double> draws;
    for (int number : classNumbers)
        draws.append(drawFor(number, 4));
    return draws;
}

} // namespace

class TestClassDraw : public QObject
{
    Q_OBJECT

private slots:
    void acceptedDraw_data();
    void acceptedDraw();
    void refusedDraw_data();
    void refusedDraw();
    void redrawClearsHitPoints();
    void drawOutsideItsRangeIsAnError();
    void classesComeUpEquallyOften();
};

void TestClassDraw::acceptedDraw_data()
{
    QTest::addColumn<QString>("race");
    QTest::addColumn<QStringList>("abilities");
    QTest::addColumn<QList<double>>("draws");
    QTest::addColumn<QString>("expectedClass");
    QTest::addColumn<QString>("expectedNumber");

    const QStringList allTwelve{"12", "12", "12", "12", "12", "12"};
    QTest::newRow("only Dexterity: rejected draws are redrawn until Thief")
        << "Human" << QStringList{"8", "15", "18", "8", "8", "18"} << classDraws({1, 3, 4, 1, 2}) << "Thief"
        << "2";
    QTest::newRow("Strength of exactly 9 qualifies")
        << "Human" << QStringList{"9", "8", "8", "8", "8", "8"} << classDraws({4, 1}) << "Fighter"
        << "1";
    QTest::newRow("Intelligence of exactly 9 qualifies")
        << "Human" << QStringList{"8", "8", "8", "9", "8", "8"} << classDraws({3}) << "Mage"
        << "3";
    QTest::newRow("Wisdom of exactly 9 qualifies")
        << "Human" << QStringList{"8", "8", "8", "8", "9", "8"} << classDraws({2, 4}) << "Priest"
        << "4";
    QTest::newRow("blanks around a score")
        << "Human" << QStringList{"8", " 9 ", "8", "8", "8", "8"} << classDraws({2}) << "Thief"
        << "2";
    QTest::newRow("Constitution and Charisma are not read")
        << "Human" << QStringList{"12", "8", "abc", "8", "8", ""} << classDraws({1}) << "Fighter"
        << "1";
    QTest::newRow("Dwarf never Mage") << "Dwarf" << allTwelve << classDraws({3, 3, 1}) << "Fighter"
                                      << "1";
    QTest::newRow("Dwarf with Intelligence and Strength gets Fighter")
        << "Dwarf" << QStringList{"9", "8", "8", "18", "8", "8"} << classDraws({3, 2, 4, 3, 1}) << "Fighter"
        << "1";
    QTest::newRow("Elf never Priest") << "Elf" << allTwelve << classDraws({4, 4, 2}) << "Thief"
                                      << "2";
    QTest::newRow("Elf with Wisdom and Intelligence gets Mage")
        << "Elf" << QStringList{"8", "8", "8", "10", "18", "8"} << classDraws({4, 1, 2, 3}) << "Mage"
        << "3";
    QTest::newRow("Half-Elf can be Priest") << "Half-Elf" << allTwelve << classDraws({4}) << "Priest"
                                            << "4";
    QTest::newRow("race compared with its letter case") << "dwarf" << allTwelve << classDraws({3}) << "Mage"
                                                        << "3";
    QTest::newRow("largest draw gives class 4") << "Human" << allTwelve << QList<double>{largestDraw} << "Priest"
                                                << "4";
    QTest::newRow("smallest draw gives class 1") << "Human" << allTwelve << QList<double>{0.0} << "Fighter"
                                                 << "1";
    QTest::newRow("just below a quarter is still class 1")
        << "Human" << allTwelve << QList<double>{0.25 - 0x1p-32} << "Fighter"
        << "1";
    QTest::newRow("a quarter is class 2") << "Human" << allTwelve << QList<double>{0.25} << "Thief"
                                          << "2";
}

void TestClassDraw::acceptedDraw()
{
    QFETCH(QString, race);
    QFETCH(QStringList, abilities);
    QFETCH(QList<double>, draws);
    QFETCH(QString, expectedClass);
    QFETCH(QString, expectedNumber);

    CharacterSheet sheet = sheetWith(race, abilities);
    ScriptedRandomSource random(draws);

    CharacterSheet expected = sheet;
    expected.className = expectedClass;
    expected.classNumber = expectedNumber;
    expected.drawnClass = qint16(expectedNumber.toInt());
    expected.hitPointsText = "0";
    expected.rolledHitPoints = 0;
    expected.rollForHpEnabled = true;
    expected.maxEnabled = true;

    QCOMPARE(drawClass(sheet, random, QLocale(QLocale::C)), ClassDrawOutcome::Drawn);

    QCOMPARE(random.reseeds(), 1);
    // Every scripted draw is used: each reject drew afresh, and the accepted one was the last.
    QCOMPARE(random.draws(), int(draws.size()));
    QCOMPARE(sheet.className, expected.className);
    QCOMPARE(sheet.classNumber, expected.classNumber);
    QCOMPARE(sheet.hitPointsText, QStringLiteral("0"));
    QVERIFY(sheet == expected);
}

void TestClassDraw::refusedDraw_data()
{
    QTest::addColumn<QString>("race");
    QTest::addColumn<QStringList>("abilities");
    QTest::addColumn<ClassDrawOutcome>("outcome");

    const auto lowScores = ClassDrawOutcome::LowScores;
    const auto notANumber = ClassDrawOutcome::ScoreNotANumber;
    QTest::newRow("all four 8, Constitution and Charisma 18")
        << "Human" << QStringList{"8", "8", "18", "8", "8", "18"} << lowScores;
    QTest::newRow("never rolled") << "Human" << QStringList{"0", "0", "0", "0", "0", "0"} << lowScores;
    QTest::newRow("8.5 is below 9") << "Human" << QStringList{"8.5", "8", "8", "8", "8", "8"} << lowScores;
    QTest::newRow("Dwarf whose only good score is Intelligence")
        << "Dwarf" << QStringList{"8", "8", "18", "18", "8", "8"} << lowScores;
    QTest::newRow("Elf whose only good score is Wisdom")
        << "Elf" << QStringList{"8", "8", "8", "8", "18", "8"} << lowScores;
    QTest::newRow("Strength not a number") << "Human" << QStringList{"abc", "12", "12", "12", "12", "12"} << notANumber;
    QTest::newRow("Wisdom empty") << "Human" << QStringList{"12", "12", "12", "12", "", "12"} << notANumber;
    QTest::newRow("unreadable score wins over low scores")
        << "Human" << QStringList{"8", "8", "8", "8", "x", "8"} << notANumber;
}

void TestClassDraw::refusedDraw()
{
    QFETCH(QString, race);
    QFETCH(QStringList, abilities);
    QFETCH(ClassDrawOutcome, outcome);

    CharacterSheet sheet = sheetWith(race, abilities);
    sheet.className = "Thief";
    sheet.classNumber = "2";
    sheet.drawnClass = 2;
    sheet.hitPointsText = "5";
    sheet.rolledHitPoints = 5;
    const CharacterSheet before = sheet;
    // Any draw would hit the scripted source's fatal check.
    ScriptedRandomSource random;

    QCOMPARE(drawClass(sheet, random, QLocale(QLocale::C)), outcome);
    QCOMPARE(random.draws(), 0);
    QCOMPARE(random.reseeds(), 1);
    QCOMPARE(sheet.className, QStringLiteral("Thief"));
    QCOMPARE(sheet.hitPointsText, QStringLiteral("5"));
    QVERIFY(sheet == before);
}

void TestClassDraw::redrawClearsHitPoints()
{
    CharacterSheet sheet = sheetWith("Human", {"8", "14", "8", "8", "8", "8"});
    ScriptedRandomSource random(classDraws({2, 3, 2}));

    QCOMPARE(drawClass(sheet, random), ClassDrawOutcome::Drawn);
    QCOMPARE(sheet.className, QStringLiteral("Thief"));
    sheet.hitPointsText = "6";
    sheet.rolledHitPoints = 6;

    // The same class again still asks for new hit points.
    QCOMPARE(drawClass(sheet, random), ClassDrawOutcome::Drawn);
    QCOMPARE(random.reseeds(), 2);
    QCOMPARE(random.draws(), 3);
    QCOMPARE(sheet.className, QStringLiteral("Thief"));
    QCOMPARE(sheet.classNumber, QStringLiteral("2"));
    QCOMPARE(sheet.hitPointsText, QStringLiteral("0"));
    QCOMPARE(sheet.rolledHitPoints, qint16(0));
}

void TestClassDraw::drawOutsideItsRangeIsAnError()
{
    // A source that breaks its [0, 1) promise must not leave a class number without a name.
    CharacterSheet sheet = sheetWith("Human", {"12", "12", "12", "12", "12", "12"});
    ScriptedRandomSource random({1.0});

    QCOMPARE(drawClass(sheet, random), ClassDrawOutcome::DrawOutOfRange);
    QCOMPARE(sheet.className, QStringLiteral("Class"));
    QCOMPARE(sheet.classNumber, QString());
    QCOMPARE(sheet.hitPointsText, QStringLiteral("HP"));
    QVERIFY(!sheet.rollForHpEnabled);
}

void TestClassDraw::classesComeUpEquallyOften()
{
    ProductionRandomSource random(20240611, [] { return quint64(0x5eed); });
    CharacterSheet sheet = sheetWith("Human", {"12", "12", "12", "12", "12", "12"});
    constexpr int drawCount = 40000;
    const QStringList names{"Fighter", "Thief", "Mage", "Priest"};
    std::array<int, 4> counts{};
    for (int i = 0; i < drawCount; ++i) {
        QCOMPARE(drawClass(sheet, random), ClassDrawOutcome::Drawn);
        QVERIFY(sheet.drawnClass >= 1 && sheet.drawnClass <= 4);
        QCOMPARE(sheet.classNumber, QString::number(sheet.drawnClass));
        QCOMPARE(sheet.className, names.at(sheet.drawnClass - 1));
        ++counts[sheet.drawnClass - 1];
    }
    // One standard deviation is about 0.002 here; 0.02 only fails on a real bias.
    for (int count : counts)
        QVERIFY2(std::abs(double(count) / drawCount - 0.25) < 0.02, qPrintable(QString::number(count)));
}

QTEST_GUILESS_MAIN(TestClassDraw)
#include "tst_class_draw.moc"
