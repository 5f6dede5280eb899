// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// How a program ended and what it wrote, for the tests that run the built program as a user runs it.
struct ProgramRun
{
    int exitCode = -1;
    // Killed by a signal, or still running when its time was up (and then killed).
    bool crashed = false;
    QByteArray out;
    QByteArray err;
};

struct ProgramStart
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The working folder; empty for the test's own.
    QString folder = {};
    // Where standard output goes instead of into ProgramRun::out, when not empty.
    QString outputFile = {};
    int timeoutMs = 120000;
};

// The environment of a user at a terminal with no display: no QT_QPA_PLATFORM, DISPLAY or WAYLAND_DISPLAY, and
// LC_ALL alone naming the locale, so a seed gives the same bytes everywhere.
QProcessEnvironment withoutDisplay(const QString& locale = QStringLiteral("C.UTF-8"));

// Runs program with arguments and waits for it to end.
ProgramRun runProcess(const QString& program, const QStringList& arguments, const ProgramStart& start);
