// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QLocale>
#include <QStringView>

struct CharacterSheet;

// The character as one line of JSON ended by "\n", in UTF-8: the keys name, age, sex, level, race, class, lawChaos,
// goodEvil, the six scores in Ability order (strength ... charisma), hitPoints, description and background. The
// scores and hitPoints are the sheet's texts read back as numbers (hit points under the locale the sheet wrote them
// in) and written as JSON numbers; the rest are strings. Returns false, appending nothing, when one of those texts
// is not a number.
bool appendCharacterJson(QByteArray& out, const CharacterSheet& sheet, const QLocale& locale);

// A JSON string for any text: quotes, backslashes and control characters escaped, and the line and paragraph
// separators too, which some readers of JSON take for line ends.
void appendJsonString(QByteArray& out, QStringView text);
