// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/CharacterCsv.h"

#include "character/CharacterSheet.h"
#include "character/PlayTables.h"
#include "cli/CharacterJson.h"
#include "helpers/Numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// "strength", "dexterity", ...: the abilities' own names, as the JSON keys are.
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

bool needsQuotes(QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u',' || u == u'"' || u == u'\r' || u == u'\n')
            return true;
    }
    return false;
}

// Written straight into a std::string, as the JSON lines are: QByteArray's appends cost more than the rest.
void appendText(std::string& out, QStringView text)
{
    const bool quoted = needsQuotes(text);
    const size_t start = out.size();
    // No unit takes more than three bytes, a doubled quote two; a pair of surrogates takes four.
    out.resize(start + 3 * size_t(text.size()) + 2);
    char* to = out.data() + start;
    if (quoted)
        *to++ = '"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (c < 0x80) {
            if (c == u'"')
                *to++ = '"';
            *to++ = char(c);
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(char16_t(c), text[++i].unicode());
        } else if (QChar::isSurrogate(c)) {
            // Half a pair stands for no character: the replacement character stands in, as in Qt's UTF-8.
            c = 0xfffd;
        }
        if (c < 0x800) {
            *to++ = char(0xc0 | (c >> 6));
            *to++ = char(0x80 | (c & 0x3f));
        } else if (c < 0x10000) {
            *to++ = char(0xe0 | (c >> 12));
            *to++ = char(0x80 | ((c >> 6) & 0x3f));
            *to++ = char(0x80 | (c & 0x3f));
        } else {
            *to++ = char(0xf0 | (c >> 18));
            *to++ = char(0x80 | ((c >> 12) & 0x3f));
            *to++ = char(0x80 | ((c >> 6) & 0x3f));
            *to++ = char(0x80 | (c & 0x3f));
        }
    }
    if (quoted)
        *to++ = '"';
    out.resize(size_t(to - out.data()));
}

void appendWhole(std::string& out, long long value)
{
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    out.append(digits, end);
}

// As the JSON object writes a number: fifteen significant digits, a whole number as one, never "-0".
void appendNumber(std::string& out, double value)
{
    if (value == std::trunc(value) && std::abs(value) < 1e15) {
        appendWhole(out, static_cast<long long>(value));
        return;
    }
    const QByteArray number = QByteArray::number(value, 'g', 15);
    out.append(number.constData(), size_t(number.size()));
}

} // namespace

void appendCsvHeader(QByteArray& out)
{
    std::string row = "name,age,sex,level,race,class,lawChaos,goodEvil";
    for (const std::string& key : scoreKeys())
        row += ',' + key;
    row += ",hitPoints";
    for (const char* key : playValueKeys)
        row += std::string(",") + key;
    row += ",description,background\r\n";
    out.append(row.data(), qsizetype(row.size()));
}

bool appendCharacterCsv(QByteArray& out, const CharacterSheet& sheet, const QLocale& locale)
{
    std::array<int, abilityCount> scores{};
    for (int i = 0; i < abilityCount; ++i) {
        bool ok = false;
        scores[i] = sheet.abilityTexts[i].toInt(&ok);
        if (!ok)
            return false;
    }
    const std::optional<double> hitPoints = textToNumber(sheet.hitPointsText, locale);
    if (!hitPoints)
        return false;

    thread_local std::string row;
    row.clear();
    for (const QString* text : {&sheet.characterName, &sheet.age, &sheet.sex, &sheet.level, &sheet.race,
                                &sheet.className, &sheet.lawChaosAlignment, &sheet.goodEvilAlignment}) {
        appendText(row, *text);
        row += ',';
    }
    for (const int score : scores) {
        appendWhole(row, score);
        row += ',';
    }
    appendNumber(row, *hitPoints);
    row += ',';
    // THAC0 and the saving throws, or empty cells where the JSON has null.
    const std::optional<PlayValues> play = playValues(sheet);
    for (size_t i = 0; i < playValueKeys.size(); ++i) {
        if (play)
            appendWhole(row, i == 0 ? play->thac0 : play->savingThrows[i - 1]);
        row += ',';
    }
    appendText(row, sheet.description);
    row += ',';
    appendText(row, sheet.background);
    row += "\r\n";
    out.append(row.data(), qsizetype(row.size()));
    return true;
}

void appendCsvField(QByteArray& out, QStringView text)
{
    std::string field;
    appendText(field, text);
    out.append(field.data(), qsizetype(field.size()));
}
