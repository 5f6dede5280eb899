// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLocale>
#include <QPageSize>
#include <QString>

#include <optional>

enum class PaperSize
{
    A4,
    Letter,
};

// Letter where the locale measures in US units, A4 everywhere else.
PaperSize defaultPaperSize(const QLocale& locale = QLocale::system());

// "a4" or "letter", in any letter case.
std::optional<PaperSize> paperSizeNamed(const QString& name);

QPageSize pageSize(PaperSize paper);
