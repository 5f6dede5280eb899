// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

#include <array>
#include <functional>

// The dice and the name draws take their luck from here, so tests can script every value.
class RandomSource
{
public:
    virtual ~RandomSource() = default;

    // A value in [0, 1). Values are multiples of 2^-32, so Int(drawUniform() * n + a) stays below a + n for every
    // n and a the program uses; a full 53-bit value next to 1 would round 4 * x + 1 up to 5.
    virtual double drawUniform() = 0;
    virtual void reseedFromClock() = 0;
};

// The largest value drawUniform() can return.
inline constexpr double largestDraw = 1.0 - 0x1p-32;

// xoshiro256** seeded through splitmix64: fast, 256 bits of state and good statistical quality.
class ProductionRandomSource final : public RandomSource
{
public:
    using Clock = std::function<quint64()>;

    // Seeds from the clock; each re-seed mixes a fresh reading of it into the current state.
    ProductionRandomSource();
    // A fixed seed and clock make a run repeatable, which the statistical tests rely on.
    ProductionRandomSource(quint64 seed, Clock clock);

    double drawUniform() override;
    void reseedFromClock() override;

    static quint64 readClock();

private:
    quint64 next();
    void seed(quint64 value);

    std::array<quint64, 4> state_{};
    Clock clock_;
};
