// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "helpers/WebPageOpener.h"

#include <QList>

// Records every address it is asked to open and reports the scripted outcome.
class ScriptedWebPageOpener final : public WebPageOpener
{
public:
    bool open(const QUrl& address) override
    {
        opened.append(address);
        return succeeds;
    }

    QList<QUrl> opened;
    bool succeeds = true;
};
