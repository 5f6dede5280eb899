// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "rollwright pdf" and "rollwright roll --format pdf", the built program run as from a cron job: no DISPLAY, no
// WAYLAND_DISPLAY, and QT_QPA_PLATFORM naming a platform that cannot start here, so a PDF path that reached for a
// display would abort instead of answering.

#include "PdfTools.h"
#include "support/SkipAware.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run
{
    int exitCode = -1;
    bool crashed = false;
    QByteArray out;
    QByteArray err;
};

QProcessEnvironment cronEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "LANG", "LC_NUMERIC", "LC_MESSAGES", "LC_MEASUREMENT"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    return environment;
}

Run run(const QString& program, const QStringList& arguments, const QString& outputFile = QString())
{
    QProcess process;
    process.setProcessEnvironment(cronEnvironment());
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    process.start(program, arguments);
    Run result;
    if (!process.waitForStarted() || !process.waitForFinished(300000)) {
        process.kill();
        process.waitForFinished();
        result.crashed = true;
        return result;
    }
    result.crashed = process.exitStatus() != QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

Run rollwright(const QStringList& arguments, const QString& outputFile = QString())
{
    return run(QStringLiteral(ROLLWRIGHT_PROGRAM), arguments, outputFile);
}

// A command run with standard error on a terminal, as `script` gives it one; standard output goes to outputFile.
Run onATerminal(const QStringList& arguments, const QString& outputFile)
{
    QStringList quoted;
    for (const QString& argument : arguments)
        quoted << QLatin1Char('\'') + argument + QLatin1Char('\'');
    const QString command = QStringLiteral("'%1' %2 >'%3'; echo \"exit $?\"")
                                .arg(QStringLiteral(ROLLWRIGHT_PROGRAM), quoted.join(QLatin1Char(' ')), outputFile);
    return run(QStringLiteral("script"), {QStringLiteral("-qec"), command, QStringLiteral("/dev/null")});
}

// The texts of the fields as the sheet shows them, from the program's own JSON of the same seed.
QStringList expectedPageText(const QJsonObject& character, bool withLevel)
{
    const auto text = [&](const char* key) {
        const QJsonValue value = character.value(QLatin1String(key));
        return value.isString() ? value.toString() : QString::number(value.toDouble());
    };
    QStringList lines{text("name"), "AGE", text("age"), "SEX", text("sex"), "LEVEL"};
    if (withLevel)
        lines << text("level");
    lines << "RACE" << text("race") << "CLASS" << text("class") << "ALIGNMENT"
          << text("lawChaos") + QLatin1Char(' ') + text("goodEvil");
    for (const char* ability : {"strength", "dexterity", "constitution", "intelligence", "wisdom", "charisma"})
        lines << QString::fromLatin1(ability).toUpper() << text(ability);
    lines << "HIT POINTS" << text("hitPoints") << "CURRENT HIT POINTS"
          << "DESCRIPTION" << text("description") << "BACKGROUND" << text("background");
    return lines;
}

QList<QJsonObject> jsonLines(const QByteArray& out)
{
    QList<QJsonObject> objects;
    for (const QByteArray& line : out.split('\n')) {
        if (!line.isEmpty())
            objects << QJsonDocument::fromJson(line).object();
    }
    return objects;
}

// Each page's text up to the notes, as the characters' JSON says it should be.
void comparePages(const QString& pdf, const QList<QJsonObject>& characters)
{
    QCOMPARE(pdfPages(pdf), int(characters.size()));
    for (int page = 1; page <= int(characters.size()); ++page) {
        QStringList lines = pageText(pdf, page).split(QLatin1Char('\n'));
        lines = lines.mid(0, lines.indexOf(QStringLiteral("NOTES")));
        QCOMPARE(lines, expectedPageText(characters[page - 1], true));
    }
}

// A character as "roll --format json" writes it.
const QByteArray jsonCharacter =
    R"({"name":"Bo","age":"15","sex":"Other","level":"2","race":"Elf","class":"Thief","lawChaos":"Chaotic",)"
    R"("goodEvil":"Good","strength":9,"dexterity":17,"constitution":8,"intelligence":16,"wisdom":12,"charisma":14,)"
    R"("hitPoints":12,"description":"Quick.","background":"River folk."})";

QStringList filesIn(const QString& folder, const QString& pattern)
{
    QStringList files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({pattern}, QDir::Files, QDir::Name))
        files << dir.filePath(name);
    return files;
}

} // namespace

class TestPdfCommand : public QObject
{
    Q_OBJECT

private slots:
    void seededCharactersOfBothLayoutsReadBackFromThePdf();
    void refusedOrUnreadableFilesWriteNothing_data();
    void refusedOrUnreadableFilesWriteNothing();
    void jsonThroughJqIntoOnePdf_data();
    void jsonThroughJqIntoOnePdf();
    void filesJsonAndStandardInputInTheOrderGiven();
    void rollWritesOnePdfToStandardOutput();
    void rollWritesOnePdfEachIntoAFolder();
    void progressOnlyOnATerminal();
};

// Characters made by "roll" with a seed, saved in both layouts, printed with "pdf"; each page read back with
// pdftotext holds what "roll --format json" gives for the same seed, field by field, in the order of the sheet.
void TestPdfCommand::seededCharactersOfBothLayoutsReadBackFromThePdf()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString layoutA = dir.filePath(QStringLiteral("a"));
    const QString layoutB = dir.filePath(QStringLiteral("b"));
    QVERIFY(QDir().mkpath(layoutA) && QDir().mkpath(layoutB));
    const QStringList common{"roll", "--count", "5", "--seed", "20261218", "--hp", "max", "--level", "1.25"};
    QCOMPARE(rollwright(common + QStringList{"--layout", "A", "--out", layoutA}).exitCode, 0);
    QCOMPARE(rollwright(common + QStringList{"--layout", "B", "--out", layoutB}).exitCode, 0);
    const Run json = rollwright(common + QStringList{"--format", "json"});
    QCOMPARE(json.exitCode, 0);
    QList<QJsonObject> characters;
    for (const QByteArray& line : json.out.split('\n')) {
        if (!line.isEmpty())
            characters << QJsonDocument::fromJson(line).object();
    }
    QCOMPARE(characters.size(), 5);

    // The files in the order they were made: the folder names them after the characters.
    QStringList files;
    for (const QString& folder : {layoutA, layoutB}) {
        for (const QJsonObject& character : characters) {
            QString name = character.value(QLatin1String("name")).toString();
            files << QDir(folder).filePath(name + QStringLiteral(".txt"));
            QVERIFY2(QFile::exists(files.last()), qPrintable(files.last()));
        }
    }
    const QString pdf = dir.filePath(QStringLiteral("sheets.pdf"));
    const Run printed = rollwright(QStringList{"pdf"} + files + QStringList{"-o", pdf, "--paper", "letter"});
    QVERIFY2(printed.exitCode == 0, printed.err.constData());
    QCOMPARE(printed.err, QByteArray());
    QCOMPARE(printed.out, QByteArray());

    QCOMPARE(pdfPages(pdf), 10);
    for (int page = 1; page <= 10; ++page) {
        QStringList lines = pageText(pdf, page).split(QLatin1Char('\n'));
        lines = lines.mid(0, lines.indexOf(QStringLiteral("NOTES")));
        QCOMPARE(lines, expectedPageText(characters[(page - 1) % 5], page <= 5));
    }
    QCOMPARE(pdfInfo(pdf, QStringLiteral("Title")), QStringLiteral("Rollwright characters"));
    QCOMPARE(pdfInfo(pdf, QStringLiteral("Creator")), QStringLiteral("Rollwright 3.1"));
    QVERIFY(pdfInfo(pdf, QStringLiteral("Page size")).endsWith(QStringLiteral("(letter)")));
    const ToolRun check = runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    QVERIFY2(check.exitCode == 0, qPrintable(check.out + check.err));
}

void TestPdfCommand::refusedOrUnreadableFilesWriteNothing_data()
{
    QTest::addColumn<QByteArray>("bad"); // a null array: the file does not exist
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message"); // after "rollwright pdf: " and the bad file's path

    QTest::newRow("a score the sheet cannot show")
        << QByteArray("   Bo   \nAge - 1\nGender - x\nLevel - 1\nRace - Elf\n"
                      "Class - Mage\nAlignment - Good Evil\n"
                      "--------------\nStrength - 44\n")
        << 2
        << ":9: expected \"Strength - \" and a score from -1 to 20, "
           "found \"Strength - 44\"";
    QTest::newRow("not a character file")
        << QByteArray("%PDF-1.4\n") << 2 << ":1: expected three blanks, the name and three blanks, found \"%PDF-1.4\"";
    QTest::newRow("invalid UTF-8") << QByteArray("   B\xE9 ") << 2 << ":1: expected UTF-8 text, found the byte 0xE9";
    QTest::newRow("over 1 MiB") << QByteArray(1024 * 1024 + 1, ' ') << 2 << ":1: expected the file to end within 1 MiB";
    QTest::newRow("missing") << QByteArray() << 1 << ": cannot read: No such file or directory";
    QTest::newRow("JSON, the second character's score out of range")
        << jsonCharacter + "\n" + QByteArray(jsonCharacter).replace("\"strength\":9", "\"strength\":44") << 2
        << ":2: character 2: expected \"strength\" and a whole number from -1 to 20, found \"strength\":44";
    QTest::newRow("JSON, an array") << "[" + jsonCharacter + "]" << 2
                                    << ":1: expected a JSON object for character 1, found \"[{";
}

// The bad file comes after a good one, so the PDF has begun when it is met. Nothing is written, an older OUT.pdf
// stays byte for byte, no temporary file is left, and standard error has one line naming the file and the line.
void TestPdfCommand::refusedOrUnreadableFilesWriteNothing()
{
    QFETCH(QByteArray, bad);
    QFETCH(int, exitCode);
    QFETCH(QString, message);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QCOMPARE(rollwright({"roll", "--seed", "1", "--count", "2", "--out", dir.path()}).exitCode, 0);
    const QStringList good = filesIn(dir.path(), QStringLiteral("*.txt"));
    QCOMPARE(good.size(), 2);
    const QString badFile = dir.filePath(QStringLiteral("bad.txt"));
    if (!bad.isNull())
        QVERIFY(writeFile(badFile, bad));
    const QString pdf = dir.filePath(QStringLiteral("OUT.pdf"));

    for (const bool existed : {false, true}) {
        if (existed)
            QVERIFY(writeFile(pdf, "%PDF-1.4 made earlier\n"));
        const QStringList before = snapshot(dir.path());
        const Run result = rollwright({"pdf", good[0], badFile, good[1], "-o", pdf});
        QVERIFY(!result.crashed);
        QCOMPARE(result.exitCode, exitCode);
        const QString error = QString::fromUtf8(result.err);
        QVERIFY2(error.startsWith(QStringLiteral("rollwright pdf: ") + badFile + message), qPrintable(error));
        QVERIFY2(error.endsWith(QLatin1Char('\n')) && error.count(QLatin1Char('\n')) == 1, qPrintable(error));
        QCOMPARE(result.out, QByteArray());
        QCOMPARE(snapshot(dir.path()), before);
    }
}

void TestPdfCommand::jsonThroughJqIntoOnePdf_data()
{
    QTest::addColumn<QString>("filter");
    QTest::newRow("as jq prints by default") << "jq 'select(.strength >= 12)'";
    QTest::newRow("one object a line") << "jq -c 'select(.strength >= 12)'";
    QTest::newRow("with keys of jq's own") << "jq 'select(.strength >= 12) | .party = \"A\" | .thac0 = 99'";
}

// A game master's pipeline: the characters roll makes, chosen by jq, printed from standard input; each page holds
// what the chosen character's JSON says.
void TestPdfCommand::jsonThroughJqIntoOnePdf()
{
    QFETCH(QString, filter);
    if (QStandardPaths::findExecutable(QStringLiteral("jq")).isEmpty())
        ROLLWRIGHT_SKIP("jq is missing (scripts/setup.sh installs it)");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("strong.pdf"));
    const QStringList roll{"roll", "--seed", "20261221", "--count", "30", "--format", "json", "--level", "3"};
    QList<QJsonObject> chosen;
    for (const QJsonObject& character : jsonLines(rollwright(roll).out)) {
        if (character.value(QLatin1String("strength")).toInt() >= 12)
            chosen << character;
    }
    QVERIFY(chosen.size() >= 3 && chosen.size() < 30);

    const QString program = QStringLiteral(ROLLWRIGHT_PROGRAM);
    const Run piped =
        run(QStringLiteral("bash"), {"-c", QStringLiteral("set -o pipefail; '%1' %2 | %3 | '%1' pdf - -o '%4'")
                                               .arg(program, roll.join(QLatin1Char(' ')), filter, pdf)});

    QVERIFY2(piped.exitCode == 0, piped.err.constData());
    QCOMPARE(piped.err, QByteArray());
    comparePages(pdf, chosen);
    QCOMPARE(pdfInfo(pdf, QStringLiteral("Title")), QStringLiteral("Rollwright characters"));
}

// A character file, a file of JSON objects and standard input, one sheet a character in the order given.
void TestPdfCommand::filesJsonAndStandardInputInTheOrderGiven()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList common{"roll", "--count", "2", "--level", "3"};
    const QString folder = dir.filePath(QStringLiteral("files"));
    QVERIFY(QDir().mkpath(folder));
    QCOMPARE(rollwright(common + QStringList{"--seed", "1", "--out", folder}).exitCode, 0);
    const QList<QJsonObject> fromFiles =
        jsonLines(rollwright(common + QStringList{"--seed", "1", "--format", "json"}).out);
    const QString jsonFile = dir.filePath(QStringLiteral("party.jsonl"));
    const Run party = rollwright(common + QStringList{"--seed", "2", "--format", "json"}, jsonFile);
    QCOMPARE(party.exitCode, 0);
    const QString standardInput = dir.filePath(QStringLiteral("more.jsonl"));
    QCOMPARE(rollwright(common + QStringList{"--seed", "3", "--format", "json"}, standardInput).exitCode, 0);
    const QString first = QDir(folder).filePath(fromFiles[0].value(QLatin1String("name")).toString() + ".txt");
    const QString second = QDir(folder).filePath(fromFiles[1].value(QLatin1String("name")).toString() + ".txt");
    const QString pdf = dir.filePath(QStringLiteral("all.pdf"));

    QProcess process;
    process.setProcessEnvironment(cronEnvironment());
    process.setStandardInputFile(standardInput);
    process.start(QStringLiteral(ROLLWRIGHT_PROGRAM), {"pdf", first, jsonFile, "-", second, "-o", pdf});
    QVERIFY(process.waitForFinished(60000));

    QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
    const QList<QJsonObject> expected = QList<QJsonObject>{fromFiles[0]} + jsonLines(readFile(jsonFile)) +
                                        jsonLines(readFile(standardInput)) + QList<QJsonObject>{fromFiles[1]};
    comparePages(pdf, expected);

    // Standard input is read once: naming it twice is a mistake, with nothing written.
    const Run twice = rollwright({"pdf", "-", first, "-", "-o", pdf + ".2"});
    QCOMPARE(twice.exitCode, 2);
    QCOMPARE(twice.err,
             QByteArray("rollwright pdf: standard input (-) is named more than once; it can be read once\n"));
    QVERIFY(!QFile::exists(pdf + ".2"));
}

void TestPdfCommand::rollWritesOnePdfToStandardOutput()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const int count : {1, 3}) {
        const QString pdf = dir.filePath(QStringLiteral("roll%1.pdf").arg(count));
        const QStringList arguments{"roll", "--seed", "9", "--count", QString::number(count), "--format", "pdf"};
        const Run result = rollwright(arguments + QStringList{"--paper", "a4"}, pdf);
        QVERIFY2(result.exitCode == 0, result.err.constData());
        QCOMPARE(result.err, QByteArray());
        QCOMPARE(pdfPages(pdf), count);
        const QString name = QJsonDocument::fromJson(rollwright({"roll", "--seed", "9", "--format", "json"}).out)
                                 .object()
                                 .value(QLatin1String("name"))
                                 .toString();
        QCOMPARE(pdfInfo(pdf, QStringLiteral("Title")), count == 1 ? name : QStringLiteral("Rollwright characters"));
        QVERIFY(pdfInfo(pdf, QStringLiteral("Page size")).endsWith(QStringLiteral("(A4)")));
        QVERIFY(pageText(pdf, 1).startsWith(name + QLatin1Char('\n')));
        const ToolRun check = runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
        QVERIFY2(check.exitCode == 0, qPrintable(check.out + check.err));
    }
}

// One PDF a character, named after it; a second run beside the first replaces nothing.
void TestPdfCommand::rollWritesOnePdfEachIntoAFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList arguments{"roll", "--seed", "4", "--count", "3", "--format", "pdf", "--out", dir.path()};
    QCOMPARE(rollwright(arguments).exitCode, 0);
    const QStringList first = filesIn(dir.path(), QStringLiteral("*.pdf"));
    QCOMPARE(first.size(), 3);
    const QStringList before = snapshot(dir.path());
    QCOMPARE(rollwright(arguments).exitCode, 0);
    const QStringList all = filesIn(dir.path(), QStringLiteral("*.pdf"));
    QCOMPARE(all.size(), 6);
    for (const QString& path : first) {
        QCOMPARE(pdfPages(path), 1);
        const QString name = QFileInfo(path).completeBaseName();
        QCOMPARE(pdfInfo(path, QStringLiteral("Title")), name);
        QVERIFY(all.contains(dir.filePath(name + QStringLiteral(" 2.pdf"))));
    }
    for (const QString& entry : before)
        QVERIFY2(snapshot(dir.path()).contains(entry), qPrintable(entry));
}

// More than 1,000 sheets show their progress when standard error is a terminal, and only then; standard output
// on a terminal gets no PDF.
void TestPdfCommand::progressOnlyOnATerminal()
{
    if (QStandardPaths::findExecutable(QStringLiteral("script")).isEmpty())
        QFAIL("script (Debian package bsdutils) is needed to give the program a terminal");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("many.pdf"));
    const QStringList many{"roll", "--seed", "3", "--count", "1001", "--format", "pdf"};

    const Run terminal = onATerminal(many, pdf);
    QVERIFY2(terminal.out.contains("rollwright roll: 1001 of 1001 sheets"), terminal.out.constData());
    QVERIFY2(terminal.out.contains("exit 0"), terminal.out.constData());
    QCOMPARE(pdfPages(pdf), 1001);

    const Run plain = rollwright(many, pdf);
    QCOMPARE(plain.exitCode, 0);
    QCOMPARE(plain.err, QByteArray());

    const Run few = onATerminal({"roll", "--count", "1000", "--format", "pdf"}, pdf);
    QVERIFY2(!few.out.contains("sheets"), few.out.constData());

    const Run toTerminal =
        run(QStringLiteral("script"),
            {QStringLiteral("-qec"),
             QStringLiteral("'%1' roll --format pdf; echo \"exit $?\"").arg(QStringLiteral(ROLLWRIGHT_PROGRAM)),
             QStringLiteral("/dev/null")});
    QVERIFY2(toTerminal.out.contains("rollwright roll: writes no PDF to a terminal"), toTerminal.out.constData());
    QVERIFY2(toTerminal.out.contains("exit 2"), toTerminal.out.constData());
    QVERIFY2(!toTerminal.out.contains("%PDF"), toTerminal.out.constData());
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TestPdfCommand test;
    return exitCodeForCTest(QTest::qExec(&test, argc, argv));
}
#include "tst_pdf_command.moc"
