// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pdf/SheetFonts.h"

#include <QFontDatabase>

QStringList loadSheetFonts()
{
    QStringList missing;
    for (const char* name : {"DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf", "DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
        const QString path = QStringLiteral(ROLLWRIGHT_SHEET_FONT_DIR "/") + QLatin1String(name);
        if (QFontDatabase::addApplicationFont(path) < 0)
            missing << path;
    }
    return missing;
}
