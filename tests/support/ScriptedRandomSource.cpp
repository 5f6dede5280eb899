// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/ScriptedRandomSource.h"

#include <QtGlobal>

double ScriptedRandomSource::drawUniform()
{
    if (draws_ >= values_.size())
        qFatal("ScriptedRandomSource: drawn %d times, but the test scripted only %d values", draws_ + 1,
               int(values_.size()));
    return values_[draws_++];
}
