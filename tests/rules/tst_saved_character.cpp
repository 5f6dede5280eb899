// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "character/CharacterSheet.h"
#include "character/Race.h"
#include "rules/AbilityRoll.h"
#include "rules/ClassDraw.h"
#include "rules/HitPoints.h"
#include "rules/SavedCharacter.h"
#include "support/ScriptedRandomSource.h"
#include "support/SeededCharacters.h"

#include <QTest>

using Scores = std::array<int, abilityCount>;
Q_DECLARE_METATYPE(Scores)

namespace {

// What a file gives back: the recorded texts and the path, every working value and flag as on a new sheet.
CharacterSheet savedTexts(const CharacterSheet& made, const QString& path = QStringLiteral("/tmp/Saved.txt"))
{
    CharacterSheet saved;
    saved.characterName = made.characterName;
    saved.fileName = path;
    saved.level = made.level;
    saved.abilityTexts = made.abilityTexts;
    saved.race = made.race;
    saved.className = made.className;
    saved.hitPointsText = made.hitPointsText;
    saved.lawChaosAlignment = made.lawChaosAlignment;
    saved.goodEvilAlignment = made.goodEvilAlignment;
    saved.age = made.age;
    saved.sex = made.sex;
    saved.description = made.description;
    saved.background = made.background;
    return saved;
}

CharacterSheet withScores(const QString& race, const Scores& scores)
{
    CharacterSheet sheet;
    sheet.race = race;
    for (int i = 0; i < abilityCount; ++i)
        sheet.abilityTexts[i] = QString::number(scores[i]);
    return sheet;
}

Scores shown(const CharacterSheet& sheet)
{
    Scores scores{};
    for (int i = 0; i < abilityCount; ++i)
        scores[i] = sheet.abilityTexts[i].toInt();
    return scores;
}

Scores base(const CharacterSheet& sheet)
{
    Scores scores{};
    for (int i = 0; i < abilityCount; ++i)
        scores[i] = sheet.baseAbilities[i];
    return scores;
}

CharacterSheet opened(const CharacterSheet& saved, CharacterSheet sheet = CharacterSheet())
{
    openSavedCharacter(sheet, saved);
    return sheet;
}

void moveTo(CharacterSheet& sheet, int raceIndex)
{
    sheet.raceIndex = qint16(raceIndex);
    changeRace(sheet);
}

} // namespace

class TestSavedCharacter : public QObject
{
    Q_OBJECT

private slots:
    void sheetsMadeByTheRulesComeBackWhole();
    void textsComeBackAsSaved();
    void baseIsTheScoreLessTheSavedRacesAdjustment_data();
    void baseIsTheScoreLessTheSavedRacesAdjustment();
    void scrollerAwayAndBackShowsTheSavedScores();
    void classNumberAndChain_data();
    void classNumberAndChain();
    void flagsAreOnlyEverSet();
    void storedRollOfTheHitPoints_data();
    void storedRollOfTheHitPoints();
    void theRulesGoOnFromTheOpenedCharacter();
};

// A character made as the sheet makes it (roll, race, class, hit points) comes back with the working values and
// the chain as they were; only the stored roll may differ where "Max" set the hit points, since the file keeps
// only what was shown.
void TestSavedCharacter::sheetsMadeByTheRulesComeBackWhole()
{
    ProductionRandomSource random(20261226, [] { return quint64(0); });
    int maximised = 0;
    for (int i = 0; i < 2000; ++i) {
        const CharacterSheet made = seededCharacter(random);
        CharacterSheet expected = made;
        expected.fileName = QStringLiteral("/tmp/Saved.txt");
        CharacterSheet back = opened(savedTexts(made));
        if (back.rolledHitPoints != made.rolledHitPoints) {
            ++maximised;
            QVERIFY2(made.hitPointsText != QString::number(made.rolledHitPoints), qPrintable(made.hitPointsText));
            back.rolledHitPoints = made.rolledHitPoints;
        }
        QVERIFY2(back == expected,
                 qPrintable(QStringLiteral("character %1, %2 %3").arg(i).arg(made.race, made.className)));
    }
    // The seeded characters take "Max" about half the time; most of those differ from the stored roll.
    QVERIFY(maximised > 100);
}

void TestSavedCharacter::textsComeBackAsSaved()
{
    CharacterSheet saved;
    saved.characterName = QStringLiteral("Ἀλέξανδρος\nὁ Μέγας");
    saved.fileName = QStringLiteral("folder/Ἀλέξανδρος.txt");
    saved.level = QString(); // the File menu's layout records none
    saved.abilityTexts = {"12", "9", "15", "3", "18", "7"};
    saved.race = QStringLiteral("Gnome");
    saved.className = QStringLiteral("Thief");
    saved.hitPointsText = QStringLiteral("7.5");
    saved.lawChaosAlignment = QStringLiteral("Chaotic");
    saved.goodEvilAlignment = QStringLiteral("Alignment");
    saved.age = QString();
    saved.sex = QStringLiteral("   ");
    saved.description = QStringLiteral("First.\n\nSecond.");
    saved.background = QStringLiteral("Вырос в горах.");
    // Working values on the file's side are not the file's: they must not leak onto the sheet.
    saved.raceIndex = 3;
    saved.baseAbilities = {9, 9, 9, 9, 9, 9};
    saved.drawnClass = 4;
    saved.classNumber = QStringLiteral("4");

    CharacterSheet sheet;
    sheet.level = QStringLiteral("7");
    openSavedCharacter(sheet, saved);

    QCOMPARE(sheet.characterName, saved.characterName);
    QCOMPARE(sheet.fileName, saved.fileName);
    QCOMPARE(sheet.level, QString());
    QCOMPARE(sheet.abilityTexts, saved.abilityTexts);
    QCOMPARE(sheet.race, saved.race);
    QCOMPARE(sheet.raceIndex, qint16(6));
    QCOMPARE(sheet.className, saved.className);
    QCOMPARE(sheet.classNumber, QStringLiteral("2"));
    QCOMPARE(sheet.drawnClass, qint16(2));
    QCOMPARE(sheet.hitPointsText, saved.hitPointsText);
    QCOMPARE(sheet.lawChaosAlignment, saved.lawChaosAlignment);
    QCOMPARE(sheet.goodEvilAlignment, saved.goodEvilAlignment);
    QCOMPARE(sheet.age, saved.age);
    QCOMPARE(sheet.sex, saved.sex);
    QCOMPARE(sheet.description, saved.description);
    QCOMPARE(sheet.background, saved.background);
    QCOMPARE(base(sheet), (Scores{12, 9, 15, 2, 19, 7}));
}

void TestSavedCharacter::baseIsTheScoreLessTheSavedRacesAdjustment_data()
{
    QTest::addColumn<QString>("race");
    QTest::addColumn<Scores>("scores");
    QTest::addColumn<int>("raceIndex");
    QTest::addColumn<Scores>("expectedBase");
    QTest::addColumn<bool>("rollForClass");

    const Scores scores{10, 19, 2, 13, 14, 15};
    QTest::newRow("Human") << "Human" << scores << 1 << scores << true;
    QTest::newRow("Elf") << "Elf" << scores << 2 << Scores{10, 18, 3, 13, 14, 15} << true;
    QTest::newRow("Dwarf") << "Dwarf" << scores << 3 << Scores{10, 19, 1, 13, 14, 16} << true;
    QTest::newRow("Halfling") << "Halfling" << scores << 4 << Scores{11, 18, 2, 13, 14, 15} << true;
    QTest::newRow("Half-Elf") << "Half-Elf" << scores << 5 << scores << true;
    QTest::newRow("Gnome") << "Gnome" << scores << 6 << Scores{10, 19, 2, 12, 15, 15} << true;
    // Races are told apart exactly, as the class draw and the race change tell them.
    QTest::newRow("a race the scroller does not offer") << "Orc" << scores << 1 << scores << true;
    QTest::newRow("race in other letter case") << "elf" << scores << 1 << scores << true;
    // Before the first Roll the scroller shows the race's adjustment of a base of 0.
    QTest::newRow("never rolled, Human") << "Human" << Scores{} << 1 << Scores{} << false;
    QTest::newRow("never rolled, Elf") << "Elf" << Scores{0, 1, -1, 0, 0, 0} << 2 << Scores{} << false;
    QTest::newRow("never rolled, Halfling") << "Halfling" << Scores{-1, 1, 0, 0, 0, 0} << 4 << Scores{} << false;
    QTest::newRow("scores of 1 are no base of 0")
        << "Human" << Scores{1, 0, 0, 0, 0, 0} << 1 << Scores{1, 0, 0, 0, 0, 0} << true;
}

void TestSavedCharacter::baseIsTheScoreLessTheSavedRacesAdjustment()
{
    QFETCH(QString, race);
    QFETCH(Scores, scores);
    QFETCH(int, raceIndex);
    QFETCH(Scores, expectedBase);
    QFETCH(bool, rollForClass);

    const CharacterSheet sheet = opened(withScores(race, scores));

    QCOMPARE(shown(sheet), scores);
    QCOMPARE(sheet.race, race);
    QCOMPARE(sheet.raceIndex, qint16(raceIndex));
    QCOMPARE(base(sheet), expectedBase);
    QCOMPARE(sheet.rolledAbilities, sheet.baseAbilities);
    QCOMPARE(sheet.rollForClassEnabled, rollForClass);
}

// Whatever race and scores were saved, moving the scroller to another race and back shows them again, and every
// race shows the same base with its own adjustment.
void TestSavedCharacter::scrollerAwayAndBackShowsTheSavedScores()
{
    const Scores scores{3, 18, 19, 2, 20, 9};
    for (int savedRace = 1; savedRace <= 6; ++savedRace) {
        const CharacterSheet saved = withScores(races[savedRace - 1].name, scores);
        for (int other = 1; other <= 6; ++other) {
            CharacterSheet sheet = opened(saved);
            const Scores openedBase = base(sheet);
            moveTo(sheet, other);
            Scores expected = openedBase;
            if (races[other - 1].adjusts) {
                ++expected[index(races[other - 1].raised)];
                --expected[index(races[other - 1].lowered)];
            }
            QCOMPARE(shown(sheet), expected);
            moveTo(sheet, savedRace);
            QCOMPARE(shown(sheet), scores);
            QCOMPARE(sheet.race, saved.race);
        }
    }
}

void TestSavedCharacter::classNumberAndChain_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("classNumber");
    QTest::addColumn<bool>("hitPointButtons");
    QTest::newRow("Fighter") << "Fighter"
                             << "1" << true;
    QTest::newRow("Thief") << "Thief"
                           << "2" << true;
    QTest::newRow("Mage") << "Mage"
                          << "3" << true;
    QTest::newRow("Priest") << "Priest"
                            << "4" << true;
    QTest::newRow("no class drawn") << "Class"
                                    << "" << false;
    QTest::newRow("other letter case") << "fighter"
                                       << "" << false;
    QTest::newRow("a class the draw never gives") << "Paladin"
                                                  << "" << false;
}

void TestSavedCharacter::classNumberAndChain()
{
    QFETCH(QString, className);
    QFETCH(QString, classNumber);
    QFETCH(bool, hitPointButtons);

    CharacterSheet saved = withScores(QStringLiteral("Human"), {12, 12, 12, 12, 12, 12});
    saved.className = className;
    // The sheet had a class of its own before: the opened one replaces it.
    CharacterSheet before;
    before.className = QStringLiteral("Priest");
    before.classNumber = QStringLiteral("4");
    before.drawnClass = 4;
    const CharacterSheet sheet = opened(saved, before);

    QCOMPARE(sheet.className, className);
    QCOMPARE(sheet.classNumber, classNumber);
    QCOMPARE(sheet.drawnClass, qint16(classNumber.isEmpty() ? 0 : classNumber.toInt()));
    QCOMPARE(sheet.rollForHpEnabled, hitPointButtons);
    QCOMPARE(sheet.maxEnabled, hitPointButtons);
    QVERIFY(sheet.saveEnabled);
}

void TestSavedCharacter::flagsAreOnlyEverSet()
{
    CharacterSheet sheet;
    sheet.rollForClassEnabled = true;
    sheet.rollForHpEnabled = true;
    sheet.maxEnabled = true;
    openSavedCharacter(sheet, CharacterSheet()); // a file saved from an untouched sheet
    QVERIFY(sheet.rollForClassEnabled);
    QVERIFY(sheet.rollForHpEnabled);
    QVERIFY(sheet.maxEnabled);
    QVERIFY(sheet.saveEnabled);
    QCOMPARE(sheet.drawnClass, qint16(0));
    QCOMPARE(base(sheet), Scores{});
}

void TestSavedCharacter::storedRollOfTheHitPoints_data()
{
    QTest::addColumn<QString>("hitPoints");
    QTest::addColumn<int>("stored");
    QTest::newRow("not rolled") << "HP" << 0;
    QTest::newRow("cleared by a class draw") << "0" << 0;
    QTest::newRow("a roll") << "24" << 24;
    QTest::newRow("a negative roll") << "-8" << -8;
    QTest::newRow("largest roll") << "32767" << 32767;
    QTest::newRow("smallest roll") << "-32768" << -32768;
    QTest::newRow("a maximum past 16 bits") << "40000" << 0;
    QTest::newRow("a maximum with a fraction") << "7.5" << 0;
    QTest::newRow("a maximum with a decimal comma") << "7,5" << 0;
    QTest::newRow("a maximum with an exponent") << "1e+20" << 0;
    QTest::newRow("not as a roll writes it") << "+24" << 0;
}

void TestSavedCharacter::storedRollOfTheHitPoints()
{
    QFETCH(QString, hitPoints);
    QFETCH(int, stored);

    CharacterSheet saved = withScores(QStringLiteral("Human"), {12, 12, 12, 12, 12, 12});
    saved.className = QStringLiteral("Paladin");
    saved.hitPointsText = hitPoints;
    CharacterSheet before;
    before.rolledHitPoints = 5;
    before.rollForHpEnabled = true;
    CharacterSheet sheet = opened(saved, before);
    QCOMPARE(int(sheet.rolledHitPoints), stored);

    // Roll For HP on a sheet without a class shows the stored roll: the hit points saved, where a roll made them.
    ScriptedRandomSource random;
    QCOMPARE(rollHitPoints(sheet, random, QLocale::c()).kind, HitPointsOutcome::Kind::NoClass);
    QCOMPARE(sheet.hitPointsText, QString::number(stored));
}

// Opened, the character goes on as a player's would: the race changes from the base, the class draw reads the
// shown scores and race, the hit points follow a new level.
void TestSavedCharacter::theRulesGoOnFromTheOpenedCharacter()
{
    CharacterSheet saved = withScores(QStringLiteral("Elf"), {8, 19, 2, 8, 8, 11});
    saved.className = QStringLiteral("Thief");
    saved.hitPointsText = QStringLiteral("5");
    saved.level = QStringLiteral("1");
    CharacterSheet sheet = opened(saved);

    moveTo(sheet, 3); // Dwarf
    QCOMPARE(shown(sheet), (Scores{8, 18, 4, 8, 8, 10}));
    QCOMPARE(sheet.className, QStringLiteral("Thief"));

    ScriptedRandomSource random({drawFor(1, 4), drawFor(2, 4), drawFor(6, 6)});
    // Fighter is refused at Strength 8, then Thief comes up.
    QCOMPARE(drawClass(sheet, random, QLocale::c()), ClassDrawOutcome::Drawn);
    QCOMPARE(sheet.className, QStringLiteral("Thief"));
    QCOMPARE(sheet.classNumber, QStringLiteral("2"));
    QCOMPARE(sheet.hitPointsText, QStringLiteral("0"));

    sheet.level = QStringLiteral("2");
    QCOMPARE(rollHitPoints(sheet, random, QLocale::c()).kind, HitPointsOutcome::Kind::Set);
    QCOMPARE(sheet.hitPointsText, QStringLiteral("12"));
    QCOMPARE(maximiseHitPoints(sheet, QLocale::c()).kind, HitPointsOutcome::Kind::Set);
    QCOMPARE(sheet.hitPointsText, QStringLiteral("12"));
    QCOMPARE(random.remaining(), 0);
}

QTEST_GUILESS_MAIN(TestSavedCharacter)
#include "tst_saved_character.moc"
