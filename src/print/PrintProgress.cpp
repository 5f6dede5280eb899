// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PrintProgress.h"

#include <unistd.h>

namespace {

constexpr qint64 quietUpTo = 1000;
constexpr qint64 intervalMs = 200;

} // namespace

PrintProgress::PrintProgress(qint64 total, const char* command, std::FILE* terminal)
    : out_(total > quietUpTo ? terminal : nullptr), command_(command), total_(total)
{
    sinceShown_.start();
}

PrintProgress::~PrintProgress()
{
    finish();
}

std::FILE* PrintProgress::terminalStandardError()
{
    return isatty(STDERR_FILENO) ? stderr : nullptr;
}

void PrintProgress::step()
{
    ++done_;
    if (out_ && (done_ == total_ || sinceShown_.elapsed() >= intervalMs))
        show();
}

void PrintProgress::show()
{
    std::fprintf(out_, "\rrollwright %s: %lld of %lld sheets", command_, static_cast<long long>(done_),
                 static_cast<long long>(total_));
    std::fflush(out_);
    shown_ = true;
    sinceShown_.restart();
}

void PrintProgress::finish()
{
    if (shown_) {
        std::fputc('\n', out_);
        std::fflush(out_);
        shown_ = false;
    }
}
