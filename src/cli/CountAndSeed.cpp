// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/CountAndSeed.h"

#include "cli/Command.h"
#include "helpers/RandomSource.h"

#include <QCommandLineParser>

#include <algorithm>
#include <limits>

namespace {

const QString countOption = QStringLiteral("count");
const QString seedOption = QStringLiteral("seed");

// Digits only: no sign, blank, group separator or base prefix slips through as something else.
std::optional<quint64> wholeNumber(const QString& text)
{
    if (text.isEmpty() ||
        !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
        return std::nullopt;
    bool ok = false;
    const quint64 value = text.toULongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace

QList<QCommandLineOption> countAndSeedOptions(const QString& things)
{
    return {
        {{QStringLiteral("n"), countOption},
         QStringLiteral("How many %1, 1 to %2 (default 1).").arg(things).arg(CountAndSeed::largestCount),
         QStringLiteral("N")},
        {{QStringLiteral("s"), seedOption},
         QStringLiteral("A whole number from 0 to %1. The same seed and options give the same output, byte for byte. "
                        "Without a seed the luck comes from the clock, as in the windows.")
             .arg(std::numeric_limits<quint64>::max()),
         QStringLiteral("N")},
    };
}

std::optional<QString> readCountAndSeed(const QCommandLineParser& parser, CountAndSeed& into)
{
    if (parser.isSet(countOption)) {
        const QString text = parser.value(countOption);
        const std::optional<quint64> count = wholeNumber(text);
        if (!count || *count < 1 || *count > quint64(CountAndSeed::largestCount))
            return QStringLiteral("--count must be a whole number from 1 to %1, not %2")
                .arg(CountAndSeed::largestCount)
                .arg(quoted(text));
        into.count = int(*count);
    }
    if (parser.isSet(seedOption)) {
        const QString text = parser.value(seedOption);
        into.seed = wholeNumber(text);
        if (!into.seed)
            return QStringLiteral("--seed must be a whole number from 0 to %1, not %2")
                .arg(std::numeric_limits<quint64>::max())
                .arg(quoted(text));
    }
    return std::nullopt;
}

std::unique_ptr<RandomSource> makeRandomSource(std::optional<quint64> seed)
{
    if (!seed)
        return std::make_unique<ProductionRandomSource>();
    return std::make_unique<ProductionRandomSource>(*seed, [ticks = quint64(0)]() mutable { return ticks++; });
}
