// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QUrl>

// Hands an address to the desktop's web browser; false when nothing could open it.
class WebPageOpener
{
public:
    virtual ~WebPageOpener() = default;
    virtual bool open(const QUrl& address) = 0;
};
