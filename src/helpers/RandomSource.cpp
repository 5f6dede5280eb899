// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "helpers/RandomSource.h"

#include <bit>
#include <chrono>

namespace {

quint64 splitMix64(quint64& x)
{
    quint64 z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

} // namespace

ProductionRandomSource::ProductionRandomSource()
    : ProductionRandomSource(readClock(), &ProductionRandomSource::readClock)
{
}

ProductionRandomSource::ProductionRandomSource(quint64 seedValue, Clock clock) : clock_(std::move(clock))
{
    seed(seedValue);
}

quint64 ProductionRandomSource::readClock()
{
    // Wall time tells runs apart; the monotonic nanoseconds tell apart two re-seeds within one run.
    const auto wall = std::chrono::system_clock::now().time_since_epoch();
    const auto mono = std::chrono::steady_clock::now().time_since_epoch();
    return quint64(std::chrono::duration_cast<std::chrono::nanoseconds>(wall).count()) ^
           std::rotl(quint64(std::chrono::duration_cast<std::chrono::nanoseconds>(mono).count()), 32);
}

void ProductionRandomSource::seed(quint64 value)
{
    for (quint64& word : state_)
        word = splitMix64(value);
}

quint64 ProductionRandomSource::next()
{
    const quint64 result = std::rotl(state_[1] * 5, 7) * 9;
    const quint64 t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = std::rotl(state_[3], 45);
    return result;
}

double ProductionRandomSource::drawUniform()
{
    return double(next() >> 32) * 0x1p-32;
}

void ProductionRandomSource::reseedFromClock()
{
    // Mixing in the current state keeps two re-seeds within one clock tick from repeating a sequence.
    seed(next() ^ clock_());
}
