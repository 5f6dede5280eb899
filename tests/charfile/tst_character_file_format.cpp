// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CharacterFile.h"
#include "CharacterSamples.h"
#include "CharacterSheet.h"

#include <QTest>

#include <algorithm>

namespace {

QStringList fileLines(const QByteArray& bytes)
{
    QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    // The text ends with CR LF, which leaves an empty piece after the last line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Offset of the first CR not followed by LF or LF not preceded by CR, or -1.
qsizetype bareBreakAt(const QByteArray& bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))
            return i;
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            return i;
    }
    return -1;
}

} // namespace

class TestCharacterFileFormat : public QObject
{
    Q_OBJECT

private slots:
    void matchesGoldenFile_data();
    void matchesGoldenFile();
    void layoutsHoldTheSameLines_data();
    void layoutsHoldTheSameLines();
    void everyBreakIsWrittenAsCrLf_data();
    void everyBreakIsWrittenAsCrLf();
    void unicodeSeparatorsAreWrittenAsTyped();
    void noBareCrOrLfInAnyField();
    void charactersOutsideTheBasicPlaneSurvive();
};

void TestCharacterFileFormat::matchesGoldenFile_data()
{
    QTest::addColumn<CharacterSheet>("sheet");
    QTest::addColumn<FileLayout>("layout");
    QTest::addColumn<QString>("goldenName");
    QTest::newRow("untouched, Save button") << untouchedSheet() << FileLayout::ButtonSave << "untouched_button.txt";
    QTest::newRow("untouched, File menu") << untouchedSheet() << FileLayout::MenuSave << "untouched_menu.txt";
    QTest::newRow("full character, Save button") << fullCharacter() << FileLayout::ButtonSave << "full_button.txt";
    QTest::newRow("full character, File menu") << fullCharacter() << FileLayout::MenuSave << "full_menu.txt";
    QTest::newRow("empty name and age, one alignment, Save button")
        << blanksSheet() << FileLayout::ButtonSave << "blanks_button.txt";
    QTest::newRow("empty name and age, one alignment, File menu")
        << blanksSheet() << FileLayout::MenuSave << "blanks_menu.txt";
}

void TestCharacterFileFormat::matchesGoldenFile()
{
    QFETCH(CharacterSheet, sheet);
    QFETCH(FileLayout, layout);
    QFETCH(QString, goldenName);

    const QByteArray bytes = formatCharacterFile(sheet, layout);
    const QByteArray expected = golden(goldenName);
    // Line by line first, so a difference shows which line it is in.
    QCOMPARE(fileLines(bytes), fileLines(expected));
    QCOMPARE(bytes, expected);
}

void TestCharacterFileFormat::layoutsHoldTheSameLines_data()
{
    QTest::addColumn<CharacterSheet>("sheet");
    QTest::newRow("untouched") << untouchedSheet();
    QTest::newRow("full character") << fullCharacter();
    QTest::newRow("empty name and age") << blanksSheet();
}

void TestCharacterFileFormat::layoutsHoldTheSameLines()
{
    QFETCH(CharacterSheet, sheet);
    sheet.level = QStringLiteral("7");

    QStringList button = fileLines(formatCharacterFile(sheet, FileLayout::ButtonSave));
    QStringList menu = fileLines(formatCharacterFile(sheet, FileLayout::MenuSave));
    QVERIFY(button.removeOne(QStringLiteral("Level - 7")));
    QVERIFY(button.removeOne(QString()));
    QVERIFY(!menu.contains(QStringLiteral("Level - 7")));
    QVERIFY(button != menu);

    std::sort(button.begin(), button.end());
    std::sort(menu.begin(), menu.end());
    QCOMPARE(button, menu);
}

void TestCharacterFileFormat::everyBreakIsWrittenAsCrLf_data()
{
    QTest::addColumn<QString>("description");
    QTest::newRow("LF, as the text boxes give it") << QStringLiteral("Tall\nshort");
    QTest::newRow("CR LF, pasted") << QStringLiteral("Tall\r\nshort");
    QTest::newRow("lone CR") << QStringLiteral("Tall\rshort");
}

void TestCharacterFileFormat::everyBreakIsWrittenAsCrLf()
{
    QFETCH(QString, description);
    CharacterSheet sheet;
    sheet.description = description;

    const QByteArray button = formatCharacterFile(sheet, FileLayout::ButtonSave);
    QVERIFY2(button.contains("\r\nDescrpition - Tall\r\nshort\r\n\r\nBackground - "), button.constData());
    QCOMPARE(bareBreakAt(button), -1);
    QCOMPARE(fileLines(button).size(), 23);

    const QByteArray menu = formatCharacterFile(sheet, FileLayout::MenuSave);
    QVERIFY2(menu.contains("\r\nDescrpition - Tall\r\nshort\r\nBackground - "), menu.constData());
    QCOMPARE(bareBreakAt(menu), -1);
    QCOMPARE(fileLines(menu).size(), 21);
}

void TestCharacterFileFormat::unicodeSeparatorsAreWrittenAsTyped()
{
    // Only CR and LF break a line of the file; the Unicode separators are characters of the text like any other.
    CharacterSheet sheet;
    sheet.characterName = QStringLiteral("C\u2028D");
    sheet.description = QStringLiteral("Tall\u2029short\u00a0one");

    const QByteArray button = formatCharacterFile(sheet, FileLayout::ButtonSave);
    QVERIFY(button.startsWith("   C\xE2\x80\xA8"
                              "D   \r\nAge - "));
    QVERIFY2(button.contains("\r\nDescrpition - Tall\xE2\x80\xA9short\xC2\xA0one\r\n\r\nBackground - "),
             button.constData());
    QCOMPARE(fileLines(button).size(), 22);

    const QByteArray menu = formatCharacterFile(sheet, FileLayout::MenuSave);
    QVERIFY(menu.contains("\r\nDescrpition - Tall\xE2\x80\xA9short\xC2\xA0one\r\nBackground - "));
    QCOMPARE(fileLines(menu).size(), 20);
}

void TestCharacterFileFormat::noBareCrOrLfInAnyField()
{
    CharacterSheet sheet;
    QString* texts[] = {&sheet.characterName,
                        &sheet.age,
                        &sheet.sex,
                        &sheet.level,
                        &sheet.race,
                        &sheet.className,
                        &sheet.lawChaosAlignment,
                        &sheet.goodEvilAlignment,
                        &sheet.hitPointsText,
                        &sheet.description,
                        &sheet.background};
    const QString breaks[] = {QStringLiteral("\n"), QStringLiteral("\r"), QStringLiteral("\r\n"),
                              QStringLiteral("\n\r"), QStringLiteral("\r\r\n\n")};
    int i = 0;
    for (QString* text : texts)
        *text = QStringLiteral("a") + breaks[i++ % std::size(breaks)] + QStringLiteral("b\n");
    for (QString& ability : sheet.abilityTexts)
        ability = QStringLiteral("\r1\n");

    for (const FileLayout layout : {FileLayout::ButtonSave, FileLayout::MenuSave}) {
        const QByteArray bytes = formatCharacterFile(sheet, layout);
        QCOMPARE(bareBreakAt(bytes), -1);
        QVERIFY(bytes.startsWith("   a\r\nb\r\n   \r\n"));
        QVERIFY(bytes.endsWith("--------------\r\nGererated by Rollwright 3.1\r\n"));
    }
}

void TestCharacterFileFormat::charactersOutsideTheBasicPlaneSurvive()
{
    CharacterSheet sheet;
    sheet.sex = QStringLiteral("\U0001F409");
    const QByteArray bytes = formatCharacterFile(sheet, FileLayout::MenuSave);
    QVERIFY(bytes.contains("\r\nGender - \xF0\x9F\x90\x89\r\n"));
}

QTEST_GUILESS_MAIN(TestCharacterFileFormat)
#include "tst_character_file_format.moc"
