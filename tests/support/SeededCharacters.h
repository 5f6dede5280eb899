// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Characters made the way the sheet makes them, repeatably: the dice rules with a seeded source and a clock that
// never moves. Link rollwright_rules and rollwright_names.

#include "character/Alignment.h"
#include "character/CharacterSheet.h"
#include "helpers/RandomSource.h"
#include "names/NameBanks.h"
#include "rules/AbilityRoll.h"
#include "rules/ClassDraw.h"
#include "rules/HitPoints.h"

#include <QLocale>
#include <QStringList>

inline int seededPick(RandomSource& random, int count)
{
    return int(random.drawUniform() * count);
}

template <typename List> auto seededChoice(RandomSource& random, const List& list)
{
    return list[seededPick(random, int(std::size(list)))];
}

// Rolled, given a race and a class the scores allow, hit points rolled or maximised for a level from 1 to 12, an
// alignment, a name from the banks and typed texts, some in Greek and Cyrillic and some over several lines.
inline CharacterSheet seededCharacter(RandomSource& random)
{
    CharacterSheet sheet;
    const NameBank& bank = nameBanks[seededPick(random, int(nameBanks.size()))];
    const std::string_view entry = *findEntry(bank.bankNumber, bank.firstEntry + seededPick(random, bank.entryCount));
    sheet.characterName = QString::fromUtf8(entry.data(), qsizetype(entry.size())).trimmed();
    sheet.fileName = sheet.characterName + QStringLiteral(".txt");

    do {
        rollAbilities(sheet, random);
        sheet.raceIndex = qint16(1 + seededPick(random, 6));
        changeRace(sheet);
    } while (drawClass(sheet, random, QLocale::c()) != ClassDrawOutcome::Drawn);

    sheet.level = QString::number(1 + seededPick(random, 12));
    if (random.drawUniform() < 0.5)
        rollHitPoints(sheet, random, QLocale::c());
    else
        maximiseHitPoints(sheet, QLocale::c());

    sheet.lawChaosAlignment = seededChoice(random, lawChaosAlignments);
    sheet.goodEvilAlignment = seededChoice(random, goodEvilAlignments);
    sheet.age = QString::number(15 + seededPick(random, 300));
    sheet.sex = seededChoice(random, QStringList{"Female", "Male", "Other", "Θηλυκό", "Мужской"});
    sheet.description =
        seededChoice(random, QStringList{"Tall and quick, with a scar over the left eye.",
                                         "Ψηλή, με μαύρα μαλλιά.\nΜιλά λίγο και ακούει πολύ.",
                                         "Невысокий, широкоплечий; носит старый плащ.", "Type your description"});
    sheet.background = seededChoice(random, QStringList{"Raised by the river folk of Ærøskøbing; left home at sixteen.",
                                                        "Вырос в горах.\n\nУчился у старого кузнеца.",
                                                        "Γεννήθηκε στη Θεσσαλονίκη.", "Type your background here."});
    return sheet;
}
