// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "names/NameDraw.h"

#include "helpers/Numbers.h"
#include "helpers/RandomSource.h"

int drawBankNumber(RandomSource& random)
{
    random.reseedFromClock();
    return int(intPart(random.drawUniform() * int(nameBanks.size()) + 1));
}

int drawEntryNumber(RandomSource& random, const NameBank& bank)
{
    random.reseedFromClock();
    return int(intPart(random.drawUniform() * bank.entryCount + bank.firstEntry));
}
