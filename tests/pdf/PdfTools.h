// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The PDF is checked with tools that know nothing of how it was made: poppler-utils (pdftotext, pdffonts,
// pdfinfo) and qpdf, installed by scripts/setup.sh.

#include "support/ProgramRun.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTest>

struct ToolRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

inline ToolRun runTool(const QString& tool, const QStringList& arguments)
{
    ToolRun run;
    const QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty()) {
        run.err = tool + QStringLiteral(" is not installed (poppler-utils and qpdf: scripts/setup.sh installs them)");
        return run;
    }
    const ProgramRun ran = runProcess(path, arguments, {});
    if (ran.crashed) {
        run.err = tool + QStringLiteral(" did not finish");
        return run;
    }
    run.exitCode = ran.exitCode;
    run.out = QString::fromUtf8(ran.out);
    run.err = QString::fromUtf8(ran.err);
    return run;
}

// The text of one page (counted from 1) in the order it was drawn.
inline QString pageText(const QString& pdf, int page)
{
    const ToolRun run =
        runTool(QStringLiteral("pdftotext"),
                {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-f"),
                 QString::number(page), QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    if (run.exitCode != 0)
        qWarning("pdftotext failed: %s", qPrintable(run.err));
    return run.out;
}

// A field of pdfinfo's report ("Pages", "Title", "Creator", "Page size").
inline QString pdfInfo(const QString& pdf, const QString& field)
{
    const ToolRun run = runTool(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(QRegularExpression::escape(field)),
                                  QRegularExpression::MultilineOption);
    return line.match(run.out).captured(1).trimmed();
}

inline int pdfPages(const QString& pdf)
{
    return pdfInfo(pdf, QStringLiteral("Pages")).toInt();
}

// Blanks and breaks of any kind count as one blank: how a wrapped paragraph compares with what was typed.
inline QString simplified(const QString& text)
{
    QString out = text;
    out.replace(QChar::LineSeparator, QLatin1Char(' '));
    return out.simplified();
}
