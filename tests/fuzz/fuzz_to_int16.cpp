// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

// toInt16 against a long double reference: nearest whole number, ties to even, nothing outside -32768..32767,
// whatever rounding mode the caller left behind, and that mode is left as it was.
#include "FuzzInput.h"
#include "helpers/Numbers.h"

#include <cfenv>
#include <cmath>
#include <limits>
#include <optional>

namespace {

std::optional<long> reference(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // In long double the distance to the floor is exact for every double that can land near the range.
    const long double floor = std::floor(static_cast<long double>(value));
    const long double above = static_cast<long double>(value) - floor;
    long double nearest = floor;
    if (above > 0.5L || (above == 0.5L && std::fmod(floor, 2.0L) != 0))
        nearest = floor + 1;
    if (nearest < -32768.0L || nearest > 32767.0L)
        return std::nullopt;
    return static_cast<long>(nearest);
}

// Raw bits rarely land near the range or on a tie, so most inputs are built as n/2 nudged by a few ulps.
double valueFrom(FuzzInput& in)
{
    switch (in.byte() % 4) {
    case 0:
        return in.value<double>();
    case 1:
        return in.value<int32_t>() / 2.0;
    case 2: {
        double value = in.value<int16_t>() / 2.0 + (in.byte() % 3) * 16384.0;
        const int steps = int(in.byte() % 9) - 4;
        for (int i = 0; i < std::abs(steps); ++i)
            value = std::nextafter(value, steps > 0 ? INFINITY : -INFINITY);
        return value;
    }
    default:
        return in.value<int16_t>() + in.value<uint16_t>() / 65536.0;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    static const int modes[] = {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};
    const int mode = modes[in.byte() % 4];
    const double value = valueFrom(in);

    std::fesetround(mode);
    const std::optional<qint16> result = toInt16(value);
    const int modeAfter = std::fegetround();
    std::fesetround(FE_TONEAREST);

    FUZZ_CHECK(modeAfter == mode, "rounding mode %d changed to %d", mode, modeAfter);
    const std::optional<long> expected = reference(value);
    FUZZ_CHECK(result.has_value() == expected.has_value(), "value %.17g: got %s, expected %s", value,
               result ? "a number" : "nothing", expected ? "a number" : "nothing");
    if (result) {
        FUZZ_CHECK(*result == *expected, "value %.17g: got %d, expected %ld", value, int(*result), *expected);
        // Never further than half a unit away, and exactly half only on an even result.
        const double distance = std::fabs(value - *result);
        FUZZ_CHECK(distance <= 0.5 && (distance < 0.5 || *result % 2 == 0), "value %.17g gave %d", value, int(*result));
    }
    return 0;
}
