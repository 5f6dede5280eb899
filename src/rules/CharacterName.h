// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "character/CharacterSheet.h"

#include <QString>

// A new name: the file is named after it, the name followed by ".txt", with nothing trimmed, replaced or added.
inline void nameCharacter(CharacterSheet& sheet, const QString& name)
{
    sheet.characterName = name;
    sheet.fileName = name + QStringLiteral(".txt");
}
