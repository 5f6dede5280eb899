// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

#include <cstdio>

// "rollwright COMMAND: DONE of TOTAL WHAT" for long runs, kept up to date on one line of a terminal: rewritten
// whenever another hundredth of the run is done, and at its end. Runs of up to quietUpTo, and runs whose standard
// error is not a terminal, show nothing, so logs and pipes get nothing but messages.
class ProgressLine
{
public:
    // command and what name the run in the line ("roll", "files written"); terminal is where it goes, or null.
    ProgressLine(qint64 total, qint64 quietUpTo, const char* command, const char* what,
                 std::FILE* terminal = terminalStandardError());
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void update(qint64 done);
    void step() { update(done_ + 1); }
    // Ends the line, so that a message can follow on a line of its own.
    void finish();

    // Standard error when it is a terminal, else null.
    static std::FILE* terminalStandardError();

private:
    std::FILE* out_;
    const char* command_;
    const char* what_;
    qint64 total_;
    qint64 done_ = 0;
    qint64 shownDone_ = 0;
    bool shown_ = false;
};
