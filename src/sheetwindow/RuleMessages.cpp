// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sheetwindow/RuleMessages.h"

#include "helpers/VisibleText.h"

#include <limits>

namespace {

Message levelNotANumberMessage(const QString& level)
{
    // A mark that cannot be seen may be what keeps the level from being a number, so it is shown.
    return {QStringLiteral("The level \"%1\" is not a number. Type a number such as 1, 2 or 3 in the Level box.")
                .arg(withVisibleControls(level)),
            QStringLiteral("Level"), MessageStyle::exclamationOk};
}

} // namespace

std::optional<Message> classDrawMessage(ClassDrawOutcome outcome)
{
    switch (outcome) {
    case ClassDrawOutcome::Drawn:
        return std::nullopt;
    case ClassDrawOutcome::LowScores:
        return Message{QStringLiteral("Your scores are so low that you cant be anything roll again"),
                       QStringLiteral("Low Scores"), MessageStyle::stop};
    case ClassDrawOutcome::ScoreNotANumber:
    case ClassDrawOutcome::DrawOutOfRange:
        break;
    }
    return Message{QStringLiteral("Hey! You need to roll the dice for abilities before determining class!"),
                   QStringLiteral("Error!"), MessageStyle::exclamation};
}

std::optional<Message> hitPointsMessage(const HitPointsOutcome& outcome)
{
    switch (outcome.kind) {
    case HitPointsOutcome::Kind::Set:
        return std::nullopt;
    case HitPointsOutcome::Kind::NoClass:
        return Message{QStringLiteral("You need to roll and choose a class first!"), QStringLiteral("Roll First!!!!"),
                       MessageStyle::exclamation};
    case HitPointsOutcome::Kind::LevelNotANumber:
        return levelNotANumberMessage(outcome.level);
    case HitPointsOutcome::Kind::OutOfRange:
        return Message{QStringLiteral("The hit points are too large to hold: a roll of %1 times level %2 lies outside "
                                      "%3 to %4. Type a level nearer to 0 in the Level box.")
                           .arg(outcome.roll)
                           .arg(outcome.level.trimmed())
                           .arg(std::numeric_limits<qint16>::min())
                           .arg(std::numeric_limits<qint16>::max()),
                       QStringLiteral("Hit Points"), MessageStyle::exclamationOk};
    case HitPointsOutcome::Kind::NotFinite:
        break;
    }
    return Message{QStringLiteral("The level \"%1\" is too large to work out the maximum hit points. Type a level "
                                  "nearer to 0 in the Level box.")
                       .arg(outcome.level),
                   QStringLiteral("Level"), MessageStyle::exclamationOk};
}

std::optional<Message> maxHitPointsMessage(const HitPointsOutcome& outcome)
{
    if (outcome.kind == HitPointsOutcome::Kind::NoClass)
        return std::nullopt;
    return hitPointsMessage(outcome);
}
