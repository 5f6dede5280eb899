// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QGuiApplication>

#include <memory>

// The application object PDF output needs for its fonts. A PDF is never shown, so it runs on Qt's offscreen
// platform unless QT_QPA_PLATFORM names another: it then works from a terminal, over ssh or from cron with no
// display, never fails on a display that has gone away, and makes the same file wherever it runs. Loads the sheet
// fonts, warning on standard error about any that are missing, and keeps freed memory for reuse (see the .cpp).
std::unique_ptr<QGuiApplication> makePrintApplication(int& argc, char** argv);
