// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "charfile/CharacterFileReader.h"
#include "helpers/Message.h"

#include <QString>

#include <optional>

class QMimeData;
struct CharacterSheet;

// The one local file a drag from a file manager carries; nothing for text, several files or a web address.
std::optional<QString> draggedFile(const QMimeData* data);

// The box that asks whether the character in the file is to replace the one on the sheet, naming both.
Message replaceCharacterQuestion(const CharacterSheet& onSheet, const CharacterSheet& inFile);

// The box for a dropped file that cannot be opened: the reader's own line, naming the file.
Message openFailureMessage(const CharacterFileFailure& failure);
