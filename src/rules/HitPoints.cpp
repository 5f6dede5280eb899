// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rules/HitPoints.h"

#include "character/CharacterClass.h"
#include "character/CharacterSheet.h"
#include "helpers/Numbers.h"
#include "helpers/RandomSource.h"

#include <array>
#include <cmath>
#include <limits>

namespace {

// Roll For HP and Max each look the class name up in an order of their own. Names are compared exactly and differ,
// so the order changes nothing visible; it is kept as the rules give it.
constexpr std::array<int, 4> rollOrder{0, 1, 3, 2}; // Fighter, Thief, Priest, Mage
constexpr std::array<int, 4> maxOrder{2, 1, 3, 0};  // Mage, Thief, Priest, Fighter

const Message noClassMessage{QStringLiteral("You need to roll and choose a class first!"),
                             QStringLiteral("Roll First!!!!"), MessageStyle::exclamation};

Message levelNotANumberMessage(const QString& level)
{
    return {QStringLiteral("The level \"%1\" is not a number. Type a number such as 1, 2 or 3 in the Level box.")
                .arg(level),
            QStringLiteral("Level"), MessageStyle::exclamationOk};
}

Message levelTooLargeForMaxMessage(const QString& level)
{
    return {QStringLiteral("The level \"%1\" is too large to work out the maximum hit points. Type a level nearer "
                           "to 0 in the Level box.")
                .arg(level),
            QStringLiteral("Level"), MessageStyle::exclamationOk};
}

Message hitPointsOutOfRangeMessage(int roll, const QString& level)
{
    return {QStringLiteral("The hit points are too large to hold: a roll of %1 times level %2 lies outside %3 to %4. "
                           "Type a level nearer to 0 in the Level box.")
                .arg(roll)
                .arg(level.trimmed())
                .arg(std::numeric_limits<qint16>::min())
                .arg(std::numeric_limits<qint16>::max()),
            QStringLiteral("Hit Points"), MessageStyle::exclamationOk};
}

// The hit die of the class named exactly className, looked up in the given order, or nothing.
std::optional<int> findHitDie(const std::array<int, 4>& order, const QString& className)
{
    for (const int classIndex : order) {
        if (className == characterClasses[classIndex].name)
            return characterClasses[classIndex].hitDie;
    }
    return std::nullopt;
}

} // namespace

std::optional<Message> rollHitPoints(CharacterSheet& sheet, RandomSource& random, const QLocale& locale)
{
    const std::optional<int> die = findHitDie(rollOrder, sheet.className);
    if (!die) {
        // Without a class the sheet shows the last stored roll (0 after a class draw) instead of a stale maximum.
        sheet.hitPointsText = numberToText(sheet.rolledHitPoints);
        sheet.saveEnabled = true;
        return noClassMessage;
    }

    // Checked before anything changes or is drawn, so a refused level leaves the shown hit points as they were.
    const std::optional<double> level = textToNumber(sheet.level, locale);
    if (!level)
        return levelNotANumberMessage(sheet.level);

    const int roll = int(intPart(random.drawUniform() * *die + 1));
    const std::optional<qint16> hitPoints = toInt16(roll * *level);
    if (!hitPoints)
        return hitPointsOutOfRangeMessage(roll, sheet.level);

    sheet.rolledHitPoints = *hitPoints;
    sheet.hitPointsText = numberToText(sheet.rolledHitPoints);
    sheet.saveEnabled = true;
    return std::nullopt;
}

std::optional<Message> maximiseHitPoints(CharacterSheet& sheet, const QLocale& locale)
{
    if (const std::optional<int> die = findHitDie(maxOrder, sheet.className)) {
        const std::optional<double> level = textToNumber(sheet.level, locale);
        if (!level)
            return levelNotANumberMessage(sheet.level);
        const double maximum = *die * *level;
        if (!std::isfinite(maximum))
            return levelTooLargeForMaxMessage(sheet.level);
        sheet.hitPointsText = numberToText(maximum, locale);
    }
    sheet.saveEnabled = true;
    return std::nullopt;
}
