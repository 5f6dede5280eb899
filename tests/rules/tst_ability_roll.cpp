// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "character/CharacterSheet.h"
#include "helpers/RandomSource.h"
#include "rules/AbilityRoll.h"
#include "support/ScriptedRandomSource.h"

#include <QTest>

#include <cmath>
#include <map>

using Scores = std::array<int, abilityCount>;
Q_DECLARE_METATYPE(Scores)

namespace {

Scores shownScores(const CharacterSheet& sheet)
{
    Scores scores{};
    for (int i = 0; i < abilityCount; ++i) {
        bool ok = false;
        scores[i] = sheet.abilityTexts[i].toInt(&ok);
        if (!ok)
            scores[i] = -1000;
    }
    return scores;
}

Scores baseScores(const CharacterSheet& sheet)
{
    Scores scores{};
    for (int i = 0; i < abilityCount; ++i)
        scores[i] = sheet.baseAbilities[i];
    return scores;
}

void moveTo(CharacterSheet& sheet, int raceIndex)
{
    sheet.raceIndex = qint16(raceIndex);
    changeRace(sheet);
}

} // namespace

class TestAbilityRoll : public QObject
{
    Q_OBJECT

private slots:
    void rollFormula_data();
    void rollFormula();
    void rollRedrawsLowScoresOnly();
    void rollChangesOnlyScoresAndChain();
    void rollIgnoresRaceOnSheet();
    void rollDistribution();
    void raceAdjustment_data();
    void raceAdjustment();
    void raceChangesNeverAddUp();
    void raceChangeWritesOnlyRaceAndScores();
};

void TestAbilityRoll::rollFormula_data()
{
    QTest::addColumn<QList<double>>("draws");
    QTest::addColumn<Scores>("expected");

    const double top = largestDraw;
    QTest::newRow("all zero: lowest Strength, others redrawn from 1")
        << QList<double>{0,   0,   0,                  // Strength 3
                         0,   0,   0,   0.5, 0.5, 0.5, // Dexterity 1, redrawn: 10
                         0.5, 0.5, 0.5,                // Constitution 10
                         0.5, 0.5, 0.5,                // Intelligence 10
                         0.5, 0.5, 0.5,                // Wisdom 10
                         0.5, 0.5, 0.5}                // Charisma 10
        << Scores{3, 10, 10, 10, 10, 10};
    // Three sixes of 0.3 are 5.4 together: added before Int they give 8, three dice taken one by one would give 6.
    QTest::newRow("draws added before Int")
        << QList<double>{0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3}
        << Scores{8, 6, 6, 6, 6, 6};
    QTest::newRow("largest draw tops every range") << QList<double>(18, top) << Scores{20, 18, 18, 18, 18, 18};
    QTest::newRow("each score from its own three draws")
        << QList<double>{0.9, 0.9, 0.9, 0.1, 0.2, 0.3, 0.25, 0.25, 0.25, 0.4, 0.5, 0.7, 0.1, 0.2, 0.05, 0.7, 0.7, 0.0}
        << Scores{19, 4, 5, 10, 3, 9};
}

void TestAbilityRoll::rollFormula()
{
    QFETCH(QList<double>, draws);
    QFETCH(Scores, expected);
    CharacterSheet sheet;
    ScriptedRandomSource random(draws);

    rollAbilities(sheet, random);

    QCOMPARE(shownScores(sheet), expected);
    QCOMPARE(baseScores(sheet), expected);
    for (int i = 0; i < abilityCount; ++i)
        QCOMPARE(int(sheet.rolledAbilities[i]), expected[i]);
    QCOMPARE(random.remaining(), 0);
    QCOMPARE(random.reseeds(), 1);
}

void TestAbilityRoll::rollRedrawsLowScoresOnly()
{
    // Strength 3 is taken at once; Wisdom comes up 1, then 2, then 3: two redraws of three fresh values each.
    QList<double> draws = {0, 0, 0, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5};
    draws += {0, 0, 0, 0.1, 0.1, 0.1, 0.12, 0.12, 0.12};
    draws += {0.5, 0.5, 0.5};
    CharacterSheet sheet;
    ScriptedRandomSource random(draws);

    rollAbilities(sheet, random);

    QCOMPARE(shownScores(sheet), (Scores{3, 10, 10, 10, 3, 10}));
    QCOMPARE(random.draws(), 24);
}

void TestAbilityRoll::rollChangesOnlyScoresAndChain()
{
    CharacterSheet sheet;
    sheet.className = "Thief";
    sheet.hitPointsText = "5";
    sheet.lawChaosAlignment = "Lawful";
    sheet.characterName = "Zoë";
    sheet.level = "3";
    CharacterSheet expected = sheet;
    ScriptedRandomSource random(QList<double>(18, 0.5));

    rollAbilities(sheet, random);

    expected.abilityTexts = sheet.abilityTexts;
    expected.rolledAbilities = sheet.rolledAbilities;
    expected.baseAbilities = sheet.baseAbilities;
    expected.rollForClassEnabled = true;
    QVERIFY(sheet == expected);
    QCOMPARE(sheet.abilityTexts[0], QStringLiteral("12"));
}

void TestAbilityRoll::rollIgnoresRaceOnSheet()
{
    CharacterSheet sheet;
    moveTo(sheet, 2); // Elf
    ScriptedRandomSource random(QList<double>(18, 0.5));

    rollAbilities(sheet, random);
    QCOMPARE(sheet.race, QStringLiteral("Elf"));
    QCOMPARE(shownScores(sheet), (Scores{12, 10, 10, 10, 10, 10}));

    moveTo(sheet, 3); // Dwarf
    moveTo(sheet, 2); // back to Elf: now adjusted
    QCOMPARE(shownScores(sheet), (Scores{12, 11, 9, 10, 10, 10}));
}

void TestAbilityRoll::rollDistribution()
{
    ProductionRandomSource random(20261212, [] { return quint64(0x5eed); });
    CharacterSheet sheet;
    const int rolls = 129600;
    std::array<std::map<int, int>, abilityCount> counts;
    for (int n = 0; n < rolls; ++n) {
        rollAbilities(sheet, random);
        for (int i = 0; i < abilityCount; ++i)
            ++counts[i][sheet.rolledAbilities[i]];
    }

    auto expectShare = [rolls](int observed, double chance) {
        const double expected = rolls * chance;
        const double sigma = std::sqrt(expected * (1 - chance));
        return std::abs(observed - expected) < 5 * sigma;
    };
    QVERIFY(expectShare(counts[0][11], 10.0 / 81));
    QVERIFY(expectShare(counts[0][12], 10.0 / 81));
    QVERIFY(expectShare(counts[0][3], 1.0 / 1296));
    QVERIFY(expectShare(counts[0][20], 1.0 / 1296));
    for (int score = 3; score <= 20; ++score)
        QVERIFY2(counts[0][score] > 0, qPrintable(QString("Strength %1 never came up").arg(score)));
    QCOMPARE(counts[0].begin()->first, 3);
    QCOMPARE(counts[0].rbegin()->first, 20);
    for (int i = 1; i < abilityCount; ++i) {
        QCOMPARE(counts[i].begin()->first, 3);
        QCOMPARE(counts[i].rbegin()->first, 18);
        QCOMPARE(int(counts[i].size()), 16);
    }
}

void TestAbilityRoll::raceAdjustment_data()
{
    QTest::addColumn<int>("raceIndex");
    QTest::addColumn<QString>("race");
    QTest::addColumn<Scores>("beforeRoll");
    QTest::addColumn<Scores>("afterRoll"); // base 3, 18, 10, 11, 12, 13

    QTest::newRow("Human") << 1 << "Human" << Scores{0, 0, 0, 0, 0, 0} << Scores{3, 18, 10, 11, 12, 13};
    QTest::newRow("Elf") << 2 << "Elf" << Scores{0, 1, -1, 0, 0, 0} << Scores{3, 19, 9, 11, 12, 13};
    QTest::newRow("Dwarf") << 3 << "Dwarf" << Scores{0, 0, 1, 0, 0, -1} << Scores{3, 18, 11, 11, 12, 12};
    QTest::newRow("Halfling") << 4 << "Halfling" << Scores{-1, 1, 0, 0, 0, 0} << Scores{2, 19, 10, 11, 12, 13};
    QTest::newRow("Half-Elf") << 5 << "Half-Elf" << Scores{0, 0, 0, 0, 0, 0} << Scores{3, 18, 10, 11, 12, 13};
    QTest::newRow("Gnome") << 6 << "Gnome" << Scores{0, 0, 0, 1, -1, 0} << Scores{3, 18, 10, 12, 11, 13};
}

void TestAbilityRoll::raceAdjustment()
{
    QFETCH(int, raceIndex);
    QFETCH(QString, race);
    QFETCH(Scores, beforeRoll);
    QFETCH(Scores, afterRoll);

    CharacterSheet sheet;
    moveTo(sheet, raceIndex);
    QCOMPARE(sheet.race, race);
    QCOMPARE(shownScores(sheet), beforeRoll);

    sheet.baseAbilities = {3, 18, 10, 11, 12, 13};
    moveTo(sheet, raceIndex);
    QCOMPARE(shownScores(sheet), afterRoll);
}

void TestAbilityRoll::raceChangesNeverAddUp()
{
    CharacterSheet direct;
    direct.baseAbilities = {9, 9, 9, 9, 9, 9};
    CharacterSheet wandering = direct;
    moveTo(direct, 2);
    for (int raceIndex : {1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 3, 2})
        moveTo(wandering, raceIndex);
    QCOMPARE(wandering.abilityTexts, direct.abilityTexts);
    moveTo(wandering, 5);
    QCOMPARE(shownScores(wandering), (Scores{9, 9, 9, 9, 9, 9}));
}

void TestAbilityRoll::raceChangeWritesOnlyRaceAndScores()
{
    CharacterSheet sheet;
    sheet.baseAbilities = {10, 11, 12, 13, 14, 15};
    sheet.className = "Mage";
    CharacterSheet expected = sheet;
    moveTo(sheet, 6);
    expected.raceIndex = 6;
    expected.race = "Gnome";
    expected.abilityTexts = {"10", "11", "12", "14", "13", "15"};
    QVERIFY(sheet == expected);
}

QTEST_GUILESS_MAIN(TestAbilityRoll)
#include "tst_ability_roll.moc"
