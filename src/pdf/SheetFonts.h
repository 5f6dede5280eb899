// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// The sheet is set in DejaVu Serif (name, values, texts) and DejaVu Sans (labels): they cover Latin with its
// diacritics, Greek and Cyrillic, and they are named here rather than left to the system's font matching, so a
// sheet prints the same wherever it is made.
inline const QString sheetSerifFamily = QStringLiteral("DejaVu Serif");
inline const QString sheetSansFamily = QStringLiteral("DejaVu Sans");

// Registers the four DejaVu files the sheet uses (needs a QGuiApplication). Returns the files that could not be
// loaded; the sheet then falls back to whatever the system offers under those family names.
QStringList loadSheetFonts();
