// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Character sheets into one PDF, timed, with the process's peak memory; bench/pdf.sh runs it (see README.md).
//   bench_pdf files N     N seeded character files (both layouts) written first, untimed; then the PDF command
//                         reads them all into one PDF in a temporary folder, timed
//   bench_pdf writer N    Qt's PDF writer alone: N pages, each one text as long as a sheet's, wrapped
// Prints one line: "RESULT mode N wall_ms cpu_ms peak_kib".

#include "charfile/CharacterFile.h"
#include "pdf/PrintApplication.h"
#include "pdf/PrintCommand.h"
#include "pdf/SheetFonts.h"
#include "support/SeededCharacters.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextLayout>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

long peakKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

QStringList writeCharacterFiles(const QTemporaryDir& dir, int count)
{
    ProductionRandomSource random(20261217, [] { return quint64(0); });
    QStringList files;
    for (int i = 0; i < count; ++i) {
        const QString path = dir.filePath(QStringLiteral("character%1.txt").arg(i));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
        CharacterSheet sheet = seededCharacter(random);
        // Texts of their own, as players write them, so no sheet reuses another's laid-out paragraphs.
        sheet.description += QStringLiteral(" Last seen in the year %1 of the Third Age.").arg(i);
        sheet.background += QStringLiteral(" Owes %1 gold pieces to the guild.").arg(i * 7 % 1000);
        file.write(formatCharacterFile(sheet, i % 2 ? FileLayout::MenuSave : FileLayout::ButtonSave));
        files << path;
    }
    return files;
}

// As much text as a sheet carries, in one paragraph, wrapped to the width of the page.
void writerAlone(const QString& path, int pages)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    QPdfWriter writer(&file);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    QFont font(sheetSerifFamily);
    font.setPointSizeF(10.5);
    const QString text = QStringLiteral("Auxence, Age 26, Male, Level 12, Human, Thief, Neutral Evil. Strength 12, "
                                        "Dexterity 13, Constitution 7, Intelligence 9, Wisdom 8, Charisma 15, hit "
                                        "points 12. Tall and quick, with a scar over the left eye. Raised by the "
                                        "river folk of Ærøskøbing; left home at sixteen. ")
                             .repeated(2);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        QTextLayout layout(text, font, &writer);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        qreal y = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(writer.width() * 0.85);
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout.endLayout();
        layout.draw(&painter, QPointF(writer.width() * 0.07, writer.height() * 0.07));
    }
}

} // namespace

int main(int argc, char* argv[])
{
    const auto app = makePrintApplication();
    if (argc != 3 || (std::strcmp(argv[1], "files") != 0 && std::strcmp(argv[1], "writer") != 0)) {
        std::fprintf(stderr, "usage: bench_pdf files|writer COUNT\n");
        return 2;
    }
    const QString mode = QString::fromLatin1(argv[1]);
    const int count = QByteArray(argv[2]).toInt();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));

    QStringList files;
    if (mode == QLatin1String("files"))
        files = writeCharacterFiles(dir, count);

    QElapsedTimer wall;
    wall.start();
    const double cpuStart = cpuMs();
    if (mode == QLatin1String("files")) {
        const PrintOutcome outcome = printCharacterFiles(files, pdf, PaperSize::A4, nullptr);
        if (outcome.exitCode != 0)
            qFatal("%s", qPrintable(outcome.error));
    } else {
        writerAlone(pdf, count);
    }
    const double cpu = cpuMs() - cpuStart;
    std::printf("RESULT %s %d %.1f %.1f %ld\n", argv[1], count, double(wall.nsecsElapsed()) / 1e6, cpu, peakKib());
    return 0;
}
