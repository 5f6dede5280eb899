// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

// textToNumber on any text under locales that write numbers differently. A success is finite, ignores blanks
// around the text, survives a trip through numberToText, and in the plain ASCII locales agrees with strtod on
// exactly the texts that are plain decimal numbers.
#include "FuzzInput.h"
#include "helpers/Numbers.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Optional sign, digits with at most one decimal point (at least one digit), optional exponent with digits.
bool isPlainDecimal(const std::string& s, char decimalPoint)
{
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    size_t digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
        ++i, ++digits;
    if (i < s.size() && s[i] == decimalPoint) {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        size_t exponentDigits = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
            ++i, ++exponentDigits;
        if (exponentDigits == 0)
            return false;
    }
    return i == s.size();
}

// For C, en_US and de_DE: the ASCII text without blanks around it, in C notation, when it is all ASCII.
std::optional<std::string> asciiInCNotation(const QString& text, char decimalPoint)
{
    std::string s;
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return std::nullopt;
        s += char(c.unicode());
    }
    const size_t first = s.find_first_not_of(" \t\n\r\v\f");
    if (first == std::string::npos)
        return std::string();
    s = s.substr(first, s.find_last_not_of(" \t\n\r\v\f") - first + 1);
    if (!isPlainDecimal(s, decimalPoint))
        return std::nullopt;
    for (char& c : s)
        if (c == decimalPoint)
            c = '.';
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const uint8_t selector = in.byte();
    const QLocale& locale = fuzzLocale(selector & 0x7f);
    const QString text = in.rest(selector & 0x80);

    const std::optional<double> result = textToNumber(text, locale);
    if (result)
        FUZZ_CHECK(std::isfinite(*result), "\"%s\" gave %g", qPrintable(text), *result);

    const std::optional<double> padded = textToNumber(QStringLiteral(" \t") + text + QStringLiteral("  "), locale);
    FUZZ_CHECK(padded.has_value() == result.has_value() && (!result || *padded == *result),
               "blanks around \"%s\" changed the result", qPrintable(text));

    if (result) {
        const QString written = numberToText(*result, locale);
        const std::optional<double> again = textToNumber(written, locale);
        // Fifteen digits of a value next to the largest double round above it; that text rightly fails.
        const bool beyondLargest = std::fabs(*result) > 1.797693134862315e308;
        FUZZ_CHECK(again.has_value() || beyondLargest, "\"%s\" gave %.17g, written \"%s\", which does not re-read",
                   qPrintable(text), *result, qPrintable(written));
        if (again)
            FUZZ_CHECK(numberToText(*again, locale) == written, "\"%s\" re-read as %.17g writes differently",
                       qPrintable(written), *again);
    }

    const QString name = locale.name();
    const char decimalPoint = name == QStringLiteral("de_DE") ? ',' : '.';
    if (name == QStringLiteral("C") || name == QStringLiteral("en_US") || name == QStringLiteral("de_DE")) {
        const std::optional<std::string> plain = asciiInCNotation(text, decimalPoint);
        if (plain && !plain->empty()) {
            const double expected = std::strtod(plain->c_str(), nullptr);
            // Overflow and underflow to zero are failures, never a silent infinity or 0.
            const bool representable =
                std::isfinite(expected) && (expected != 0 || plain->find_first_of("123456789") == std::string::npos ||
                                            plain->find_first_of("123456789") > plain->find_first_of("eE"));
            if (representable)
                FUZZ_CHECK(result && *result == expected, "\"%s\": expected %.17g, got %s", plain->c_str(), expected,
                           result ? qPrintable(QString::number(*result, 'g', 17)) : "nothing");
            else
                FUZZ_CHECK(!result, "\"%s\" is out of range but gave %.17g", plain->c_str(), *result);
        } else {
            // Not a plain decimal number in this locale (or not ASCII): letters, group separators, hex and
            // "inf" or "nan" are all refused.
            bool ascii = true;
            for (const QChar c : text)
                ascii = ascii && c.unicode() < 0x80;
            if (ascii)
                FUZZ_CHECK(!result, "\"%s\" is not a plain number but gave %.17g", qPrintable(text), *result);
        }
    }
    return 0;
}
