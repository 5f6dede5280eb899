// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <optional>
#include <string_view>

// The six constant banks of numbered name entries that the name generator draws from. Entries are numbered 1 to
// nameEntryCount over all banks; each bank holds a run of consecutive numbers.
struct NameBank
{
    int bankNumber;
    int firstEntry;
    int entryCount;
};

inline constexpr int nameEntryCount = 8154;

inline constexpr std::array<NameBank, 6> nameBanks{{
    {1, 1, 1500},
    {2, 1501, 1500},
    {3, 3001, 1500},
    {4, 4501, 1500},
    {5, 6001, 1000},
    {6, 7001, 1154},
}};

// The stored text of the entry, blanks included, or nothing when entryNumber lies outside that bank's own range
// (or bankNumber is not 1 to 6).
std::optional<std::string_view> findEntry(int bankNumber, int entryNumber);
