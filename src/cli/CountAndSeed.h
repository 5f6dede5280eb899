// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QCommandLineParser;
class RandomSource;

// How many to make, and the seed that makes a run repeatable; shared by the commands that draw.
struct CountAndSeed
{
    static constexpr int largestCount = 1000000;

    int count = 1;
    std::optional<quint64> seed;
};

// -n/--count and -s/--seed; things names what is counted ("characters", "names").
QList<QCommandLineOption> countAndSeedOptions(const QString& things);

// Reads both options; returns the one-line problem naming the option and what it takes, or nothing.
std::optional<QString> readCountAndSeed(const QCommandLineParser& parser, CountAndSeed& into);

// With a seed, a source that gives the same luck on every machine: its re-seeds read a clock that only counts.
// Without, the luck comes from the clock, as on the sheet.
std::unique_ptr<RandomSource> makeRandomSource(std::optional<quint64> seed);
