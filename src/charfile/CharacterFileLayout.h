// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "character/CharacterSheet.h"
#include "charfile/CharacterFile.h"

#include <QLocale>
#include <QString>

#include <optional>
#include <span>

// The two layouts of the character file, defined once: the writer walks these tables to put a record's texts
// into lines and the reader walks the same tables to take them out again, so the two cannot drift apart.

enum class LineKind
{
    Name,
    Age,
    Gender,
    Level,
    Race,
    Class,
    Alignment,
    Ability,
    HitPoints,
    Description,
    Background,
    Separator,
    EmptyLine,
    Footer,
};

struct LayoutLine
{
    LineKind kind;
    Ability ability = Ability::Strength; // which score, for LineKind::Ability
};

// The lines of a layout, in the order the file holds them.
std::span<const LayoutLine> layoutLines(FileLayout layout);

// Every line is its prefix, its text and its suffix, written without anything between them. For the separator,
// the empty line and the footer the prefix is the whole line and there is no text.
QString linePrefix(LayoutLine line);
QString lineSuffix(LayoutLine line);
bool hasText(LayoutLine line);
// Lines that always take exactly one line of the file: the fixed ones, and those holding what the rules wrote
// (race, class, alignment, scores, hit points), which never has a break. The texts the player types may run on.
bool isSingleLine(LayoutLine line);

// The text a line carries for the record, as the sheet shows it; line breaks in it are the writer's business.
QString lineText(const CharacterSheet& sheet, LayoutLine line);

// The inverse of lineText: puts a line's text back into the record, line breaks as "\n". Returns what the text
// should have been when it cannot be what the program writes (a score or hit points the sheet cannot show, an
// alignment without the blank between its two halves); the record is then left as it was. Numbers written by
// "Max" carry the decimal separator of the locale they were saved under: the C locale's and the given one's are
// read.
std::optional<QString> storeLineText(CharacterSheet& sheet, LayoutLine line, const QString& text,
                                     const QLocale& locale = QLocale());

// How an error message names the line: "\"Age - \" and the age", "the separator \"--------------\"".
QString lineDescription(LayoutLine line);
