// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/CharacterFields.h"

#include "helpers/Numbers.h"

#include <QByteArray>

#include <charconv>
#include <cmath>

const std::array<std::string, abilityCount>& scoreKeys()
{
    static const std::array<std::string, abilityCount> keys = [] {
        std::array<std::string, abilityCount> names;
        for (const Ability ability : allAbilities)
            names[index(ability)] = abilityName(ability).toString().toLower().toStdString();
        return names;
    }();
    return keys;
}

std::optional<CharacterNumbers> characterNumbers(const CharacterSheet& sheet, const QLocale& locale)
{
    CharacterNumbers numbers;
    for (int i = 0; i < abilityCount; ++i) {
        bool ok = false;
        numbers.scores[i] = sheet.abilityTexts[i].toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    const std::optional<double> hitPoints = textToNumber(sheet.hitPointsText, locale);
    if (!hitPoints)
        return std::nullopt;
    numbers.hitPoints = *hitPoints;
    numbers.playValues = playValues(sheet);
    return numbers;
}

void appendWholeNumber(std::string& out, long long value)
{
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    out.append(digits, end);
}

void appendNumber(std::string& out, double value)
{
    if (value == std::trunc(value) && std::abs(value) < 1e15) {
        appendWholeNumber(out, static_cast<long long>(value));
        return;
    }
    const QByteArray number = QByteArray::number(value, 'g', 15);
    out.append(number.constData(), size_t(number.size()));
}
