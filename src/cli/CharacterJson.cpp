// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/CharacterJson.h"

#include "character/CharacterSheet.h"
#include "character/PlayTables.h"
#include "helpers/Numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// Written straight into a std::string and handed over in one piece: QByteArray's appends go through its general
// insert, which costs more than the rest of a line.
char* putUtf8(char* out, char32_t c)
{
    if (c < 0x80) {
        *out++ = char(c);
    } else if (c < 0x800) {
        *out++ = char(0xc0 | (c >> 6));
        *out++ = char(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        *out++ = char(0xe0 | (c >> 12));
        *out++ = char(0x80 | ((c >> 6) & 0x3f));
        *out++ = char(0x80 | (c & 0x3f));
    } else {
        *out++ = char(0xf0 | (c >> 18));
        *out++ = char(0x80 | ((c >> 12) & 0x3f));
        *out++ = char(0x80 | ((c >> 6) & 0x3f));
        *out++ = char(0x80 | (c & 0x3f));
    }
    return out;
}

char* putEscape(char* out, char letter)
{
    *out++ = '\\';
    *out++ = letter;
    return out;
}

void appendEscaped(std::string& text, QStringView from)
{
    static const char hex[] = "0123456789abcdef";
    const size_t start = text.size();
    // No unit takes more than six bytes ("\u2028"); a pair of surrogates takes four.
    text.resize(start + 6 * size_t(from.size()) + 2);
    char* out = text.data() + start;
    *out++ = '"';
    for (qsizetype i = 0; i < from.size(); ++i) {
        const char16_t c = from[i].unicode();
        if (c >= 0x20 && c < 0x80 && c != u'"' && c != u'\\') {
            *out++ = char(c);
            continue;
        }
        switch (c) {
        case u'"':
            out = putEscape(out, '"');
            break;
        case u'\\':
            out = putEscape(out, '\\');
            break;
        case u'\n':
            out = putEscape(out, 'n');
            break;
        case u'\r':
            out = putEscape(out, 'r');
            break;
        case u'\t':
            out = putEscape(out, 't');
            break;
        case u'\b':
            out = putEscape(out, 'b');
            break;
        case u'\f':
            out = putEscape(out, 'f');
            break;
        default:
            if (c < 0x20 || c == 0x2028 || c == 0x2029) {
                out = putEscape(out, 'u');
                for (const int shift : {12, 8, 4, 0})
                    *out++ = hex[(c >> shift) & 0xf];
            } else if (QChar::isHighSurrogate(c) && i + 1 < from.size() && from[i + 1].isLowSurrogate()) {
                out = putUtf8(out, QChar::surrogateToUcs4(c, from[i + 1].unicode()));
                ++i;
            } else if (QChar::isSurrogate(c)) {
                // Half a pair stands for no character: the replacement character stands in, as in Qt's UTF-8.
                out = putUtf8(out, 0xfffd);
            } else {
                out = putUtf8(out, c);
            }
        }
    }
    *out++ = '"';
    text.resize(size_t(out - text.data()));
}

void appendNumber(std::string& out, long long value)
{
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    out.append(digits, end);
}

void appendKey(std::string& out, const char* key)
{
    out += '"';
    out += key;
    out += "\":";
}

void appendStringField(std::string& out, const char* key, const QString& text, bool last = false)
{
    appendKey(out, key);
    appendEscaped(out, text);
    if (!last)
        out += ',';
}

// The sheet's THAC0 and saving throws, each null when the tables give none.
void appendPlayValues(std::string& out, const CharacterSheet& sheet)
{
    const std::optional<PlayValues> values = playValues(sheet);
    for (size_t i = 0; i < playValueKeys.size(); ++i) {
        appendKey(out, playValueKeys[i]);
        if (values)
            appendNumber(out, static_cast<long long>(i == 0 ? values->thac0 : values->savingThrows[i - 1]));
        else
            out += "null";
        out += ',';
    }
}

// Fifteen significant digits, as the sheet shows a number, in JSON's own form ("7.5", "1e+20"); never "-0". A whole
// number of up to fifteen digits is written as one directly, with the same digits.
void appendNumber(std::string& out, double value)
{
    if (value == std::trunc(value) && std::abs(value) < 1e15) {
        appendNumber(out, static_cast<long long>(value));
        return;
    }
    const QByteArray number = QByteArray::number(value, 'g', 15);
    out.append(number.constData(), size_t(number.size()));
}

} // namespace

void appendJsonString(QByteArray& out, QStringView text)
{
    std::string escaped;
    appendEscaped(escaped, text);
    out.append(escaped.data(), qsizetype(escaped.size()));
}

bool appendCharacterJson(QByteArray& out, const CharacterSheet& sheet, const QLocale& locale)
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

    // "strength", "dexterity", ...: the abilities' own names.
    static const std::array<QByteArray, abilityCount> scoreKeys = [] {
        std::array<QByteArray, abilityCount> keys;
        for (const Ability ability : allAbilities)
            keys[index(ability)] = abilityName(ability).toString().toLower().toLatin1();
        return keys;
    }();

    thread_local std::string line;
    line.clear();
    line += '{';
    appendStringField(line, "name", sheet.characterName);
    appendStringField(line, "age", sheet.age);
    appendStringField(line, "sex", sheet.sex);
    appendStringField(line, "level", sheet.level);
    appendStringField(line, "race", sheet.race);
    appendStringField(line, "class", sheet.className);
    appendStringField(line, "lawChaos", sheet.lawChaosAlignment);
    appendStringField(line, "goodEvil", sheet.goodEvilAlignment);
    for (const Ability ability : allAbilities) {
        appendKey(line, scoreKeys[index(ability)].constData());
        appendNumber(line, static_cast<long long>(scores[index(ability)]));
        line += ',';
    }
    appendKey(line, "hitPoints");
    appendNumber(line, *hitPoints);
    line += ',';
    appendPlayValues(line, sheet);
    appendStringField(line, "description", sheet.description);
    appendStringField(line, "background", sheet.background, true);
    line += "}\n";
    out.append(line.data(), qsizetype(line.size()));
    return true;
}
