// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The title window's About box: who made the program, with what, and what the author asks of its users.
inline QString titleAboutText()
{
    return QStringLiteral(
               "Rollwright was made by Mossgrove. This version was made with Qt %1, and the first version of "
               "Rollwright was made with an older development tool. Please respect the author's rights in this "
               "program. If you pass it on, give away all of its parts together. Thank you for using Rollwright!")
        .arg(QStringLiteral(QT_VERSION_STR));
}
