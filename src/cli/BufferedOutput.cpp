// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/BufferedOutput.h"

#include <cerrno>
#include <unistd.h>

namespace {

constexpr qsizetype blockSize = 64 * 1024;

} // namespace

BufferedOutput::BufferedOutput(int fd) : fd_(fd)
{
    buffer_.reserve(blockSize + 4096);
}

bool BufferedOutput::flushWhenFull()
{
    return buffer_.size() < blockSize ? error_ == 0 : flush();
}

bool BufferedOutput::flush()
{
    const char* data = buffer_.constData();
    qsizetype left = buffer_.size();
    while (left > 0 && error_ == 0) {
        const ssize_t written = ::write(fd_, data, size_t(left));
        if (written < 0) {
            if (errno != EINTR)
                error_ = errno;
            continue;
        }
        data += written;
        left -= written;
    }
    buffer_.resize(0); // keeps its room for the next block
    return error_ == 0;
}
