// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/DesktopWebPageOpener.h"

#include <QDesktopServices>

bool DesktopWebPageOpener::open(const QUrl& address)
{
    return QDesktopServices::openUrl(address);
}
