// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/PaperOption.h"

#include "cli/Command.h"

#include <QCommandLineParser>

QCommandLineOption paperOption()
{
    return {QStringLiteral("paper"),
            QStringLiteral("a4 or letter, in any letter case. The default is letter where your locale measures in "
                           "US units (LC_MEASUREMENT, else LC_ALL or LANG), a4 everywhere else."),
            QStringLiteral("a4|letter")};
}

std::optional<QString> readPaper(const QCommandLineParser& parser, PaperSize& into)
{
    if (!parser.isSet(QStringLiteral("paper"))) {
        into = defaultPaperSize();
        return std::nullopt;
    }
    const QString name = parser.value(QStringLiteral("paper"));
    const std::optional<PaperSize> paper = paperSizeNamed(name);
    if (!paper)
        return QStringLiteral("--paper must be a4 or letter, not %1").arg(quoted(name));
    into = *paper;
    return std::nullopt;
}
