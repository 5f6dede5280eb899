// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/Command.h"

extern const Command rollCommand;
extern const Command pdfCommand;
extern const Command namesCommand;

std::span<const Command* const> commands()
{
    static const Command* const all[] = {&rollCommand, &pdfCommand, &namesCommand};
    return all;
}
