// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

// numberToText for doubles under locales that write numbers differently, and for 16-bit integers: never "-0",
// no blanks or group separators, whole values without a fraction, no trailing zeros, and the text reads back
// through textToNumber to a value that writes the same text and lies within fifteen digits of the original.
#include "FuzzInput.h"
#include "helpers/Numbers.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

double valueFrom(FuzzInput& in)
{
    switch (in.byte() % 4) {
    case 0:
        return in.value<double>();
    case 1:
        // Sheet-sized values: hit point maxima are a die size times a level.
        return in.value<int32_t>() / double(1 + in.byte() % 16);
    case 2:
        return std::ldexp(double(in.value<int64_t>()), int(in.value<int16_t>() % 1100));
    default:
        return std::nextafter(std::pow(10.0, double(int(in.value<int16_t>() % 330))),
                              in.byte() & 1 ? INFINITY : -INFINITY);
    }
}

// True when the value's exact decimal expansion is fifteen digits, a 5, and nothing after it.
bool isFifteenDigitTie(double value)
{
    static char exact[1100]; // a double's exact expansion has at most 767 significant digits
    std::snprintf(exact, sizeof exact, "%.800e", std::fabs(value));
    std::string digits;
    for (const char* p = exact; *p && *p != 'e'; ++p)
        if (*p != '.')
            digits += *p;
    return digits.size() > 15 && digits[15] == '5' && digits.find_first_not_of('0', 16) == std::string::npos;
}

void checkInt16(qint16 value)
{
    char expected[16];
    std::snprintf(expected, sizeof expected, "%d", int(value));
    const QString text = numberToText(value);
    FUZZ_CHECK(text == QLatin1String(expected), "%d written \"%s\"", int(value), qPrintable(text));
    const std::optional<double> again = textToNumber(text, QLocale::c());
    FUZZ_CHECK(again && *again == value, "\"%s\" does not read back", qPrintable(text));
}

void checkDouble(double value, const QLocale& locale)
{
    const QString text = numberToText(value, locale);
    if (!std::isfinite(value))
        return; // Never shown on the sheet; only needs not to crash.

    FUZZ_CHECK(!text.isEmpty() && text == text.trimmed(), "%.17g written \"%s\"", value, qPrintable(text));
    FUZZ_CHECK(!text.contains(locale.groupSeparator()), "%.17g written with a group separator: \"%s\"", value,
               qPrintable(text));
    if (value == 0)
        FUZZ_CHECK(text == locale.toString(0), "zero written \"%s\"", qPrintable(text));

    const QString exponent = locale.exponential();
    const qsizetype exponentAt = text.indexOf(exponent, 0, Qt::CaseInsensitive);
    const QString mantissa = exponentAt < 0 ? text : text.left(exponentAt);
    const bool hasMinus = mantissa.contains(locale.negativeSign());
    FUZZ_CHECK(hasMinus == (value < 0), "%.17g written \"%s\"", value, qPrintable(text));
    const qsizetype pointAt = mantissa.indexOf(locale.decimalPoint());
    if (pointAt >= 0) {
        // Shortest form: no trailing zeros after the decimal separator, and never a bare separator.
        FUZZ_CHECK(!mantissa.endsWith(locale.zeroDigit()) && !mantissa.endsWith(locale.decimalPoint()),
                   "%.17g written \"%s\"", value, qPrintable(text));
    }
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        FUZZ_CHECK(pointAt < 0 && exponentAt < 0, "whole %.17g written \"%s\"", value, qPrintable(text));

    const std::optional<double> again = textToNumber(text, locale);
    // Fifteen digits of a value next to the largest double round above it; that text rightly fails to read.
    if (std::fabs(value) > 1.797693134862315e308) {
        FUZZ_CHECK(!again, "\"%s\" read as %.17g", qPrintable(text), *again);
        return;
    }
    FUZZ_CHECK(again.has_value(), "%.17g written \"%s\", which does not read back", value, qPrintable(text));
    FUZZ_CHECK(numberToText(*again, locale) == text, "\"%s\" read as %.17g writes \"%s\"", qPrintable(text), *again,
               qPrintable(numberToText(*again, locale)));
    // Fifteen significant digits: off by at most half a unit in the 15th digit, plus the rounding of the read.
    const double ulp = std::nextafter(std::fabs(value), INFINITY) - std::fabs(value);
    const double tolerance = std::fabs(value) * 5e-15 + 2 * ulp;
    FUZZ_CHECK(std::fabs(*again - value) <= tolerance, "%.17g written \"%s\" reads as %.17g", value, qPrintable(text),
               *again);
    // Against the C library's correctly rounded %.15g, except on an exact tie, which may go either way.
    char reference[40];
    std::snprintf(reference, sizeof reference, "%.15g", value);
    FUZZ_CHECK(*again == std::strtod(reference, nullptr) || isFifteenDigitTie(value),
               "%.17g written \"%s\" but %%.15g gives %s", value, qPrintable(text), reference);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const uint8_t selector = in.byte();
    if (selector & 0x80) {
        checkInt16(in.value<qint16>());
        return 0;
    }
    const QLocale& locale = fuzzLocale(selector);
    checkDouble(valueFrom(in), locale);
    return 0;
}
