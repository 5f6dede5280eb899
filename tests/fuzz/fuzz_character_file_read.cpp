// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The character file reader on any bytes: a refusal names a line of the file in one line of text; a file it reads
// is written back, in its layout, as the same bytes with CR LF line ends and without a byte-order mark, or, where
// it was read forgivingly, as the same lines but for blanks at their ends and the spelling of the description's
// label; and what it writes back reads again to the same record.
#include "FuzzInput.h"
#include "character/CharacterSheet.h"
#include "charfile/CharacterFile.h"
#include "charfile/CharacterFileReader.h"

namespace {

// The input as the writer would have written it: no byte-order mark, every line ended by CR LF.
QByteArray canonical(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    bytes.replace("\r\n", "\n");
    if (!bytes.endsWith('\n'))
        bytes += '\n';
    bytes.replace("\n", "\r\n");
    return bytes;
}

// The lines without their trailing blanks, the description's label spelled one way: what a forgiving read
// takes as the same.
QByteArray forgivingForm(const QByteArray& bytes)
{
    QByteArrayList lines = bytes.split('\n');
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        while (line.endsWith(' ') || line.endsWith('\t'))
            line.chop(1);
        if (line.startsWith("Description -"))
            line.replace(0, 13, "Descrpition -");
    }
    return lines.join('\n');
}

bool sameTexts(const CharacterSheet& a, const CharacterSheet& b)
{
    return a.characterName == b.characterName && a.age == b.age && a.sex == b.sex && a.level == b.level &&
           a.race == b.race && a.className == b.className && a.lawChaosAlignment == b.lawChaosAlignment &&
           a.goodEvilAlignment == b.goodEvilAlignment && a.abilityTexts == b.abilityTexts &&
           a.hitPointsText == b.hitPointsText && a.description == b.description && a.background == b.background;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto read = parseCharacterFile(bytes, QLocale::c());
    if (const auto* problem = std::get_if<CharacterFileProblem>(&read)) {
        // The line after the last is where a file that ends too early is missing its next line.
        const qsizetype lines = bytes.count('\n') + (bytes.isEmpty() || bytes.endsWith('\n') ? 0 : 1);
        FUZZ_CHECK(problem->line >= 1 && problem->line <= lines + 1, "refusal names line %lld of a file of %lld lines",
                   (long long)problem->line, (long long)lines);
        FUZZ_CHECK(problem->text.startsWith(QLatin1String("expected ")), "refusal \"%s\"", qPrintable(problem->text));
        for (const QChar c : problem->text)
            FUZZ_CHECK(c.category() != QChar::Other_Control && c != QChar::LineSeparator &&
                           c != QChar::ParagraphSeparator,
                       "refusal holds a break or control character: \"%s\"", qPrintable(problem->text));
        return 0;
    }

    const CharacterFileContents& contents = std::get<CharacterFileContents>(read);
    const QByteArray written = formatCharacterFile(contents.sheet, contents.layout);
    FUZZ_CHECK(written == canonical(bytes) || forgivingForm(written) == forgivingForm(canonical(bytes)),
               "written back as \"%s\", not as read", written.constData());

    const auto again = parseCharacterFile(written, QLocale::c());
    FUZZ_CHECK(std::holds_alternative<CharacterFileContents>(again), "what was written back is refused");
    const CharacterFileContents& second = std::get<CharacterFileContents>(again);
    FUZZ_CHECK(second.layout == contents.layout, "written back, it reads as the other layout");
    FUZZ_CHECK(formatCharacterFile(second.sheet, second.layout) == written, "a second round changes the bytes");
    FUZZ_CHECK(sameTexts(second.sheet, contents.sheet), "the same bytes read as another record");
    return 0;
}
