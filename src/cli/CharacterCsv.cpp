// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/CharacterCsv.h"

#include "character/CharacterSheet.h"
#include "cli/CharacterFields.h"

#include <string>

namespace {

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
        to = putUtf8(to, c);
    }
    if (quoted)
        *to++ = '"';
    out.resize(size_t(to - out.data()));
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
    const std::optional<CharacterNumbers> numbers = characterNumbers(sheet, locale);
    if (!numbers)
        return false;

    thread_local std::string row;
    row.clear();
    for (const QString* text : {&sheet.characterName, &sheet.age, &sheet.sex, &sheet.level, &sheet.race,
                                &sheet.className, &sheet.lawChaosAlignment, &sheet.goodEvilAlignment}) {
        appendText(row, *text);
        row += ',';
    }
    for (const int score : numbers->scores) {
        appendWholeNumber(row, score);
        row += ',';
    }
    appendNumber(row, numbers->hitPoints);
    row += ',';
    // THAC0 and the saving throws, or empty cells where the JSON has null.
    for (size_t i = 0; i < playValueKeys.size(); ++i) {
        if (numbers->playValues)
            appendWholeNumber(row, numbers->playValue(i));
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
