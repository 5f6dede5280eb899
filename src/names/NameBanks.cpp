// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "names/NameBanks.h"

#include "names/NameEntryTexts.h"

namespace {

constexpr bool banksCoverEveryEntryOnce()
{
    int next = 1;
    for (const NameBank& bank : nameBanks) {
        if (bank.firstEntry != next || bank.entryCount <= 0) {
            return false;
        }
        next += bank.entryCount;
    }
    return next == nameEntryCount + 1;
}
static_assert(banksCoverEveryEntryOnce(), "the banks must cover entries 1 to nameEntryCount without gap or overlap");

} // namespace

std::optional<std::string_view> findEntry(int bankNumber, int entryNumber)
{
    if (bankNumber < 1 || bankNumber > int(nameBanks.size())) {
        return std::nullopt;
    }
    const NameBank& bank = nameBanks[bankNumber - 1];
    if (entryNumber < bank.firstEntry || entryNumber >= bank.firstEntry + bank.entryCount) {
        return std::nullopt;
    }
    return nameEntryText(entryNumber);
}
