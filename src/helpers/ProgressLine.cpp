// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "helpers/ProgressLine.h"

#include <unistd.h>

ProgressLine::ProgressLine(qint64 total, qint64 quietUpTo, const char* command, const char* what, std::FILE* terminal)
    : out_(total > quietUpTo ? terminal : nullptr), command_(command), what_(what), total_(total)
{
}

ProgressLine::~ProgressLine()
{
    finish();
}

std::FILE* ProgressLine::terminalStandardError()
{
    return isatty(STDERR_FILENO) ? stderr : nullptr;
}

void ProgressLine::update(qint64 done)
{
    done_ = done;
    if (!out_ || (done < shownDone_ + total_ / 100 + 1 && done != total_))
        return;
    std::fprintf(out_, "\rrollwright %s: %lld of %lld %s", command_, static_cast<long long>(done),
                 static_cast<long long>(total_), what_);
    std::fflush(out_);
    shownDone_ = done;
    shown_ = true;
}

void ProgressLine::finish()
{
    if (shown_) {
        std::fputc('\n', out_);
        std::fflush(out_);
        shown_ = false;
    }
}
