// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "helpers/RandomSource.h"

#include <QList>

// Hands out the values a test lists, in order, and counts the re-seeds. Running out of values fails the test
// loudly: a rule that draws more often than it should must not pass on a default value.
class ScriptedRandomSource final : public RandomSource
{
public:
    ScriptedRandomSource() = default;
    explicit ScriptedRandomSource(QList<double> values) : values_(std::move(values)) {}

    void append(double value) { values_.append(value); }
    void append(const QList<double>& values) { values_.append(values); }

    double drawUniform() override;
    void reseedFromClock() override { ++reseeds_; }

    int draws() const { return draws_; }
    int reseeds() const { return reseeds_; }
    qsizetype remaining() const { return values_.size() - draws_; }

private:
    QList<double> values_;
    int draws_ = 0;
    int reseeds_ = 0;
};

// The value that makes Int(value * n + 1) equal to k: the middle of the k-th of n equal slices.
inline double drawFor(int k, int n)
{
    return (k - 0.5) / n;
}
