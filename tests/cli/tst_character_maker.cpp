// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "character/CharacterClass.h"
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
    void aChosenClassIsRolledFor();
    void aRaceThatBarsTheClassIsDrawnAgain();
    void whatIsGivenDrawsNothing();
    void rollsForAClassEnd();
};

namespace {

// Always the same value, however often it is asked.
class SameDraw final : public RandomSource
{
public:
    explicit SameDraw(double value) : value_(value) {}
    double drawUniform() override { return value_; }
    void reseedFromClock() override {}

private:
    double value_;
};

const CharacterClass& classNamed(const char* name)
{
    for (const CharacterClass& characterClass : characterClasses) {
        if (characterClass.name == QLatin1String(name))
            return characterClass;
    }
    qFatal("no class %s", name);
}

// Eighteen draws of one Roll: Strength 12 and the other scores 10 for 0.5, so every class is allowed a Human.
QList<double> rollOf(double value = 0.5)
{
    return QList<double>(18, value);
}

} // namespace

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
        << "--level must be a number above 0, such as 1, 2 or 1.5, written as your locale writes numbers, not \"abc\"";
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

    ScriptedRandomSource random(rollOf() + draws);
    CharacterSheet sheet;
    CharacterRecipe recipe;
    recipe.raceIndex = 1;
    recipe.level = level;
    recipe.hitPoints = max ? HitPointRule::Max : HitPointRule::Roll;

    QCOMPARE(makeCharacter(sheet, {random, random, random, random, random}, recipe, QLocale(QLocale::C)),
             std::optional<QString>(expected));
    QCOMPARE(random.remaining(), 0);
}

// The dice are rolled again, as a player would, until the draw gives the class; the other streams draw as ever.
void TestCharacterMaker::aChosenClassIsRolledFor()
{
    ScriptedRandomSource race;
    ScriptedRandomSource dice(rollOf() + QList<double>{drawFor(1, 4)} + rollOf() + QList<double>{drawFor(2, 4)} +
                              rollOf() + QList<double>{drawFor(3, 4)});
    ScriptedRandomSource hitPoints({drawFor(3, 4)});
    ScriptedRandomSource name({drawFor(1, 6), 0.0});
    ScriptedRandomSource alignment({drawFor(1, 3), drawFor(3, 3)});
    CharacterRecipe recipe;
    recipe.raceIndex = 1;
    recipe.characterClass = &classNamed("Mage");
    CharacterSheet sheet;

    QCOMPARE(makeCharacter(sheet, {race, dice, hitPoints, name, alignment}, recipe, QLocale::c()), std::nullopt);

    QCOMPARE(sheet.className, QStringLiteral("Mage"));
    QCOMPARE(sheet.hitPointsText, QStringLiteral("3"));
    QCOMPARE(sheet.lawChaosAlignment, QStringLiteral("Lawful"));
    QCOMPARE(sheet.goodEvilAlignment, QStringLiteral("Evil"));
    QCOMPARE(dice.remaining(), 0);
    QCOMPARE(dice.reseeds(), 6); // a Roll and a class draw, three times
    QCOMPARE(hitPoints.remaining(), 0);
    QCOMPARE(name.remaining(), 0);
    QCOMPARE(alignment.remaining(), 0);
    QCOMPARE(race.draws(), 0);
}

void TestCharacterMaker::aRaceThatBarsTheClassIsDrawnAgain()
{
    ScriptedRandomSource race({drawFor(3, 6), drawFor(3, 6), drawFor(2, 6)}); // a Dwarf twice, then an Elf
    ScriptedRandomSource dice(rollOf() + QList<double>{drawFor(3, 4)});
    SameDraw rest(0.5);
    CharacterRecipe recipe;
    recipe.characterClass = &classNamed("Mage");
    CharacterSheet sheet;

    QCOMPARE(makeCharacter(sheet, {race, dice, rest, rest, rest}, recipe, QLocale::c()), std::nullopt);

    QCOMPARE(sheet.race, QStringLiteral("Elf"));
    QCOMPARE(sheet.className, QStringLiteral("Mage"));
    QCOMPARE(race.remaining(), 0);
}

// A name, an alignment, a sex and an age given, and Max: nothing is drawn for them.
void TestCharacterMaker::whatIsGivenDrawsNothing()
{
    ScriptedRandomSource race({drawFor(6, 6)});
    ScriptedRandomSource dice(rollOf() + QList<double>{drawFor(4, 4)});
    ScriptedRandomSource none;
    CharacterRecipe recipe;
    recipe.level = QStringLiteral("2.5");
    recipe.hitPoints = HitPointRule::Max;
    recipe.name = QStringLiteral("Bo, \"the\" Bold");
    recipe.alignment = std::pair{QStringLiteral("Neutral"), QStringLiteral("Neutral")};
    recipe.sex = QString();
    recipe.age = QStringLiteral("old");
    CharacterSheet sheet;

    QCOMPARE(makeCharacter(sheet, {race, dice, none, none, none}, recipe, QLocale::c()), std::nullopt);

    QCOMPARE(sheet.race, QStringLiteral("Gnome"));
    QCOMPARE(sheet.className, QStringLiteral("Priest"));
    QCOMPARE(sheet.hitPointsText, QStringLiteral("20"));
    QCOMPARE(sheet.characterName, QStringLiteral("Bo, \"the\" Bold"));
    QCOMPARE(sheet.fileName, QStringLiteral("Bo, \"the\" Bold.txt"));
    QCOMPARE(sheet.lawChaosAlignment, QStringLiteral("Neutral"));
    QCOMPARE(sheet.goodEvilAlignment, QStringLiteral("Neutral"));
    QCOMPARE(sheet.sex, QString());
    QCOMPARE(sheet.age, QStringLiteral("old"));
    QCOMPARE(none.draws(), 0);
}

// A source that gives the same scores and class for ever never gives another: the Rolls end, with a line.
void TestCharacterMaker::rollsForAClassEnd()
{
    SameDraw same(0.5); // every Roll allows every class, and every draw gives the Mage
    CharacterRecipe recipe;
    recipe.raceIndex = 1;
    recipe.characterClass = &classNamed("Fighter");
    CharacterSheet sheet;

    QCOMPARE(makeCharacter(sheet, {same, same, same, same, same}, recipe, QLocale::c()),
             std::optional<QString>(QStringLiteral("10000 Rolls gave no Fighter")));
}

QTEST_GUILESS_MAIN(TestCharacterMaker)
#include "tst_character_maker.moc"
