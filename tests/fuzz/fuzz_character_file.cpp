// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Both character file layouts from any record texts: the bytes are valid UTF-8 without a byte-order mark, every
// line ends CR LF with no bare CR or LF anywhere, the file has the layout's lines plus one per CR LF, CR or LF
// inside a text, and every text is found again on its own line after its label, every other character (the
// Unicode line and paragraph separators among them) exactly as it stands.
#include "FuzzInput.h"
#include "character/CharacterSheet.h"
#include "charfile/CharacterFile.h"

#include <QList>
#include <QStringDecoder>
#include <QStringList>

namespace {

// A strict decoder's view: shortest forms only, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto* end = p + bytes.size();
    while (p < end) {
        const unsigned char lead = *p;
        int length;
        char32_t code;
        if (lead < 0x80) {
            ++p;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, code = lead & 0x07;
        } else {
            return false;
        }
        if (end - p < length)
            return false;
        for (int i = 1; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (p[i] & 0x3F);
        }
        static const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        p += length;
    }
    return true;
}

// A text as UTF-8 can carry it: a surrogate without its partner has no UTF-8 form and is written as '?'.
QString representable(const QString& text)
{
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        if (c.isHighSurrogate() && i + 1 < out.size() && out.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            out[i] = QLatin1Char('?');
    }
    return out;
}

// The physical lines a record line becomes: CR LF, a lone CR and a lone LF each end one. The Unicode line and
// paragraph separators end none: they are written as they stand.
QStringList physicalLines(const QString& line)
{
    QStringList lines{QString()};
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('\n'))
                ++i;
            lines.append(QString());
        } else {
            lines.last() += c;
        }
    }
    return lines;
}

QStringList expectedLines(const CharacterSheet& s, FileLayout layout)
{
    const QString separator = QStringLiteral("--------------");
    const QString footer = QStringLiteral("Gererated by Rollwright 3.1");
    const QStringList abilities = {
        "Strength - " + s.abilityTexts[0],     "Dexterity - " + s.abilityTexts[1],
        "Constitution - " + s.abilityTexts[2], "Intelligence - " + s.abilityTexts[3],
        "Wisdom - " + s.abilityTexts[4],       "Charisma - " + s.abilityTexts[5],
    };
    const QString top[] = {"   " + s.characterName + "   ", "Age - " + s.age, "Gender - " + s.sex};
    const QString level = "Level - " + s.level;
    const QString race = "Race - " + s.race;
    const QString className = "Class - " + s.className;
    const QString alignment = "Alignment - " + s.lawChaosAlignment + " " + s.goodEvilAlignment;
    const QString hitPoints = "Hit Points - " + s.hitPointsText;
    const QString description = "Descrpition - " + s.description;
    const QString background = "Background - " + s.background;

    QStringList record;
    record << top[0] << top[1] << top[2];
    if (layout == FileLayout::ButtonSave) {
        record << level << race << className << alignment << separator << abilities << separator << hitPoints
               << separator << description << QString() << background << separator << footer;
        Q_ASSERT(record.size() == 22);
    } else {
        record << race << className << alignment << separator << description << background << separator << hitPoints
               << separator << abilities << separator << footer;
        Q_ASSERT(record.size() == 20);
    }
    QStringList lines;
    for (const QString& line : record)
        lines << physicalLines(representable(line));
    return lines;
}

void checkLayout(const CharacterSheet& sheet, FileLayout layout, int layoutLines, int breaks)
{
    const char* name = layout == FileLayout::ButtonSave ? "button layout" : "menu layout";
    const QByteArray bytes = formatCharacterFile(sheet, layout);

    FUZZ_CHECK(isValidUtf8(bytes), "%s: not valid UTF-8", name);
    FUZZ_CHECK(!bytes.startsWith("\xEF\xBB\xBF"), "%s: starts with a byte-order mark", name);
    FUZZ_CHECK(bytes.endsWith("\r\n"), "%s: the last line is not ended by CR LF", name);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r')
            FUZZ_CHECK(i + 1 < bytes.size() && bytes[i + 1] == '\n', "%s: bare CR at byte %lld", name, (long long)i);
        if (bytes[i] == '\n')
            FUZZ_CHECK(i > 0 && bytes[i - 1] == '\r', "%s: bare LF at byte %lld", name, (long long)i);
    }

    QList<QByteArray> written = bytes.split('\n');
    written.removeLast(); // after the final CR LF
    const QStringList expected = expectedLines(sheet, layout);
    FUZZ_CHECK(expected.size() == layoutLines + breaks, "%s: model has %lld lines for %d breaks", name,
               (long long)expected.size(), breaks);
    FUZZ_CHECK(written.size() == expected.size(), "%s: %lld lines written, %lld expected", name,
               (long long)written.size(), (long long)expected.size());
    for (qsizetype i = 0; i < written.size(); ++i) {
        // A U+FEFF that opens a text is part of that text, so it is kept, not taken for a byte-order mark.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        const QString line = decoder(written[i].chopped(1));
        FUZZ_CHECK(line == expected[i], "%s: line %lld is \"%s\", expected \"%s\"", name, (long long)i + 1,
                   qPrintable(line), qPrintable(expected[i]));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const bool utf16 = in.byte() & 1;
    // Texts in record order, separated by 0xFF bytes; texts not given keep the sheet's initial ones.
    const QList<QByteArray> pieces = in.restBytes().split('\xFF');

    CharacterSheet sheet;
    const std::array<QString*, 17> fields = textsInFileOrder(sheet);
    int breaks = 0;
    for (qsizetype i = 0; i < pieces.size() && i < qsizetype(std::size(fields)); ++i) {
        *fields[i] = FuzzInput::decodeText(pieces[i], utf16);
        breaks += int(physicalLines(*fields[i]).size()) - 1;
    }

    const int levelBreaks = int(physicalLines(sheet.level).size()) - 1;
    checkLayout(sheet, FileLayout::ButtonSave, 22, breaks);
    checkLayout(sheet, FileLayout::MenuSave, 20, breaks - levelBreaks);
    return 0;
}
