// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "character/CharacterSheet.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Reads the fuzzer's bytes front to back; once they run out every read yields zeros, so any input is usable.
class FuzzInput
{
public:
    FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }

    template <typename T> T value()
    {
        unsigned char bytes[sizeof(T)] = {};
        for (auto& b : bytes)
            b = byte();
        T result;
        std::memcpy(&result, bytes, sizeof(T));
        return result;
    }

    QByteArray restBytes()
    {
        const QByteArray bytes(reinterpret_cast<const char*>(data_ + pos_), qsizetype(size_ - pos_));
        pos_ = size_;
        return bytes;
    }

    QString rest(bool asUtf16) { return decodeText(restBytes(), asUtf16); }

    // Bytes as a text: UTF-8 (malformed sequences become U+FFFD), or raw UTF-16 code units so that lone
    // surrogates and every other code unit can reach the code under test.
    static QString decodeText(const QByteArray& bytes, bool asUtf16)
    {
        if (!asUtf16)
            return QString::fromUtf8(bytes);
        QString text(bytes.size() / 2, Qt::Uninitialized);
        std::memcpy(text.data(), bytes.constData(), size_t(bytes.size() / 2) * 2);
        return text;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// Locales whose numbers look different: comma decimals, a Unicode minus, a multi-character exponent, non-ASCII
// digits and direction marks inside the sign.
inline const QLocale& fuzzLocale(uint8_t selector)
{
    static const std::array<QLocale, 8> locales = {
        QLocale::c(),
        QLocale(QStringLiteral("en_US")),
        QLocale(QStringLiteral("de_DE")),
        QLocale(QStringLiteral("fr_FR")),
        QLocale(QStringLiteral("sv_SE")),
        QLocale(QStringLiteral("ar_EG")),
        QLocale(QStringLiteral("fa_IR")),
        QLocale(QStringLiteral("my_MM")),
    };
    return locales[selector % locales.size()];
}

// A property that does not hold: say which and what, then abort so libFuzzer keeps the input as a crash.
#define FUZZ_CHECK(condition, ...)                                                                                     \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "property failed: %s\n", #condition);                                                 \
            std::fprintf(stderr, __VA_ARGS__);                                                                         \
            std::fprintf(stderr, "\n");                                                                                \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

// The record's texts in the order the file holds them, so a fuzzer can fill them from its bytes one after another.
inline std::array<QString*, 17> textsInFileOrder(CharacterSheet& sheet)
{
    return {&sheet.characterName,
            &sheet.age,
            &sheet.sex,
            &sheet.level,
            &sheet.race,
            &sheet.className,
            &sheet.lawChaosAlignment,
            &sheet.goodEvilAlignment,
            &sheet.abilityTexts[0],
            &sheet.abilityTexts[1],
            &sheet.abilityTexts[2],
            &sheet.abilityTexts[3],
            &sheet.abilityTexts[4],
            &sheet.abilityTexts[5],
            &sheet.hitPointsText,
            &sheet.description,
            &sheet.background};
}
