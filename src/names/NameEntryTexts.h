// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "names/NameBanks.h"

#include <array>
#include <cstdint>
#include <string_view>

// The stored texts of all entries one after another; entry n runs from nameEntryStarts[n - 1] up to
// nameEntryStarts[n]. Offsets rather than a table of pointers: pointers would each need a relocation as the program
// loads, writing some 130 KB at every start-up for names that are only read once the generator draws. The
// definitions are generated at build time from data/names.txt by rollwright_namebank_tablegen and are
// constant-initialised: nothing runs at start-up.
extern const char nameEntryChars[];
extern const std::array<std::uint32_t, nameEntryCount + 1> nameEntryStarts;

// The stored text of entry entryNumber, 1 to nameEntryCount.
inline std::string_view nameEntryText(int entryNumber)
{
    const std::uint32_t start = nameEntryStarts[std::size_t(entryNumber - 1)];
    return {nameEntryChars + start, nameEntryStarts[std::size_t(entryNumber)] - start};
}
