// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QElapsedTimer>

#include <cstdio>

// "rollwright pdf: 1200 of 10000 sheets", rewritten in place a few times a second, for runs of more than 1,000
// sheets when standard error is a terminal; otherwise silent, so logs and pipes get nothing but messages.
class PrintProgress
{
public:
    // command names the command in the line ("pdf", "roll").
    PrintProgress(qint64 total, const char* command, std::FILE* terminal = terminalStandardError());
    ~PrintProgress();
    PrintProgress(const PrintProgress&) = delete;
    PrintProgress& operator=(const PrintProgress&) = delete;

    void step();
    // Ends the line, so that a message can follow on a line of its own.
    void finish();

    static std::FILE* terminalStandardError();

private:
    void show();

    std::FILE* out_;
    const char* command_;
    qint64 total_;
    qint64 done_ = 0;
    bool shown_ = false;
    QElapsedTimer sinceShown_;
};
