#pragma once

#include "NameBanks.h"

#include <array>
#include <string_view>

// The stored texts of all entries, entry n at index n - 1. The definition is generated at build time from
// data/names.txt by rollwright_namebank_tablegen and is constant-initialised: nothing runs at start-up.
extern const std::array<std::string_view, nameEntryCount> nameEntryTexts;
