// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sheetwindow/RuleMessages.h"
#include "support/ScriptedPresenter.h"

#include <QTest>

namespace {

using Kind = HitPointsOutcome::Kind;

// An empty title in a table: no box at all.
std::optional<Message> box(const Message& message)
{
    if (message.title.isEmpty())
        return std::nullopt;
    return message;
}

const Message noBox;

} // namespace

class TestRuleMessages : public QObject
{
    Q_OBJECT

private slots:
    void classDrawBoxes_data();
    void classDrawBoxes();
    void hitPointBoxes_data();
    void hitPointBoxes();
};

void TestRuleMessages::classDrawBoxes_data()
{
    QTest::addColumn<ClassDrawOutcome>("outcome");
    QTest::addColumn<Message>("expected");

    const Message notRolled{"Hey! You need to roll the dice for abilities before determining class!", "Error!", 63};
    QTest::newRow("drawn") << ClassDrawOutcome::Drawn << noBox;
    QTest::newRow("low scores") << ClassDrawOutcome::LowScores
                                << Message{"Your scores are so low that you cant be anything roll again", "Low Scores",
                                           16};
    QTest::newRow("a score that is no number") << ClassDrawOutcome::ScoreNotANumber << notRolled;
    QTest::newRow("a draw outside its range") << ClassDrawOutcome::DrawOutOfRange << notRolled;
}

void TestRuleMessages::classDrawBoxes()
{
    QFETCH(ClassDrawOutcome, outcome);
    QFETCH(Message, expected);

    QCOMPARE(classDrawMessage(outcome), box(expected));
}

void TestRuleMessages::hitPointBoxes_data()
{
    QTest::addColumn<bool>("max"); // Max, or else Roll For HP
    QTest::addColumn<HitPointsOutcome>("outcome");
    QTest::addColumn<Message>("expected");

    const auto notANumber = [](const char* level) {
        return Message{QStringLiteral("The level \"%1\" is not a number. Type a number such as 1, 2 or 3 in the Level "
                                      "box.")
                           .arg(QLatin1String(level)),
                       "Level", 48};
    };
    const bool max = true;
    const bool roll = false;
    QTest::newRow("Roll For HP set") << roll << HitPointsOutcome{} << noBox;
    QTest::newRow("Max set") << max << HitPointsOutcome{} << noBox;
    QTest::newRow("Roll For HP without a class")
        << roll << HitPointsOutcome{.kind = Kind::NoClass}
        << Message{"You need to roll and choose a class first!", "Roll First!!!!", 63};
    QTest::newRow("Max without a class says nothing") << max << HitPointsOutcome{.kind = Kind::NoClass} << noBox;
    QTest::newRow("Roll For HP, level with letters")
        << roll << HitPointsOutcome{.kind = Kind::LevelNotANumber, .level = "abc"} << notANumber("abc");
    QTest::newRow("Roll For HP, level with a right-to-left mark and a line break shown")
        << roll << HitPointsOutcome{.kind = Kind::LevelNotANumber, .level = QStringLiteral("\u200F3\n")}
        << notANumber("\\u200f3\\n");
    QTest::newRow("Max, level with blanks shown as typed")
        << max << HitPointsOutcome{.kind = Kind::LevelNotANumber, .level = " x "} << notANumber(" x ");
    QTest::newRow("Roll For HP beyond 16 bits, blanks trimmed")
        << roll << HitPointsOutcome{.kind = Kind::OutOfRange, .level = " -3277 ", .roll = 10, .hitDie = 10}
        << Message{"The hit points are too large to hold: a roll of 10 times level -3277 lies outside -32768 to "
                   "32767. Type a level nearer to 0 in the Level box.",
                   "Hit Points", 48};
    QTest::newRow("Max beyond every number, blanks kept")
        << max << HitPointsOutcome{.kind = Kind::NotFinite, .level = " 1e308", .hitDie = 10}
        << Message{"The level \" 1e308\" is too large to work out the maximum hit points. Type a level nearer to 0 "
                   "in the Level box.",
                   "Level", 48};
}

void TestRuleMessages::hitPointBoxes()
{
    QFETCH(bool, max);
    QFETCH(HitPointsOutcome, outcome);
    QFETCH(Message, expected);

    QCOMPARE(max ? maxHitPointsMessage(outcome) : hitPointsMessage(outcome), box(expected));
}

QTEST_GUILESS_MAIN(TestRuleMessages)
#include "tst_rule_messages.moc"
