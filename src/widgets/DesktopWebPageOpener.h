// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "helpers/WebPageOpener.h"

// Opens an address in the desktop's default web browser.
class DesktopWebPageOpener final : public WebPageOpener
{
public:
    bool open(const QUrl& address) override;
};
