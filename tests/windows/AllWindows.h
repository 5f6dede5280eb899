// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "namegenwindow/NameGenWindow.h"
#include "sheetwindow/SheetWindow.h"
#include "support/WindowFixture.h"
#include "titlewindow/TitleWindow.h"

#include <memory>

// The title window, the sheet and the name generator side by side on scripted services, for tests that look at
// every window at once. A test class takes it as a second base so the windows read as its own members.
struct AllWindows : WindowFixture
{
    std::unique_ptr<TitleWindow> title;
    std::unique_ptr<SheetWindow> sheet;
    std::unique_ptr<NameGenWindow> generator;

    void buildWindows()
    {
        title = std::make_unique<TitleWindow>(services());
        sheet = std::make_unique<SheetWindow>(services());
        generator = std::make_unique<NameGenWindow>(random);
    }

    // The generator first: the sheet watches it.
    void destroyWindows()
    {
        generator.reset();
        sheet.reset();
        title.reset();
    }
};
