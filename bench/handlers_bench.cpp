// SPDX-FileCopyrightText: 2026 The Rollwright developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The work behind each of the sheet's buttons and the name lookup, without the window: what a click costs before
// Qt repaints anything. The random source has a fixed seed and a counting clock, so every run draws the same values.
#include "character/CharacterSheet.h"
#include "charfile/CharacterFile.h"
#include "helpers/RandomSource.h"
#include "names/NameBanks.h"
#include "rules/AbilityRoll.h"
#include "rules/ClassDraw.h"
#include "rules/HitPoints.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

ProductionRandomSource seededSource()
{
    return ProductionRandomSource(20261212, [tick = quint64(0)]() mutable { return ++tick; });
}

// A sheet as it stands after Roll and Roll For Class, with the texts a player would have typed.
CharacterSheet playedSheet(RandomSource& random)
{
    CharacterSheet sheet;
    rollAbilities(sheet, random);
    // Scores that allow every class, so the draw never ends in the low-scores box.
    sheet.baseAbilities.fill(12);
    sheet.raceIndex = 2;
    changeRace(sheet);
    drawClass(sheet, random);
    sheet.characterName = QStringLiteral("Alys Brightwater");
    sheet.fileName = QStringLiteral("Alys Brightwater.txt");
    sheet.level = QStringLiteral("3");
    sheet.lawChaosAlignment = QStringLiteral("Lawful");
    sheet.goodEvilAlignment = QStringLiteral("Good");
    sheet.description = QStringLiteral("Tall, quiet, a scar over the left eye.");
    sheet.background = QStringLiteral("Raised in a river town.\nLeft home to find her brother.");
    return sheet;
}

void BM_rollAbilities(benchmark::State& state)
{
    ProductionRandomSource random = seededSource();
    CharacterSheet sheet;
    for (auto _ : state) {
        rollAbilities(sheet, random);
        benchmark::DoNotOptimize(sheet);
    }
}
BENCHMARK(BM_rollAbilities);

void BM_changeRace(benchmark::State& state)
{
    ProductionRandomSource random = seededSource();
    CharacterSheet sheet = playedSheet(random);
    qint16 raceIndex = 0;
    for (auto _ : state) {
        // Every race in turn, as the scroller steps through them.
        sheet.raceIndex = qint16(raceIndex % 6 + 1);
        ++raceIndex;
        changeRace(sheet);
        benchmark::DoNotOptimize(sheet);
    }
}
BENCHMARK(BM_changeRace);

void BM_drawClass(benchmark::State& state)
{
    ProductionRandomSource random = seededSource();
    CharacterSheet sheet = playedSheet(random);
    for (auto _ : state) {
        auto outcome = drawClass(sheet, random);
        benchmark::DoNotOptimize(outcome);
        benchmark::DoNotOptimize(sheet);
    }
}
BENCHMARK(BM_drawClass);

void BM_rollHitPoints(benchmark::State& state)
{
    ProductionRandomSource random = seededSource();
    CharacterSheet sheet = playedSheet(random);
    for (auto _ : state) {
        auto outcome = rollHitPoints(sheet, random);
        benchmark::DoNotOptimize(outcome);
        benchmark::DoNotOptimize(sheet);
    }
}
BENCHMARK(BM_rollHitPoints);

void BM_maximiseHitPoints(benchmark::State& state)
{
    ProductionRandomSource random = seededSource();
    CharacterSheet sheet = playedSheet(random);
    for (auto _ : state) {
        auto outcome = maximiseHitPoints(sheet);
        benchmark::DoNotOptimize(outcome);
        benchmark::DoNotOptimize(sheet);
    }
}
BENCHMARK(BM_maximiseHitPoints);

void BM_findEntry(benchmark::State& state)
{
    // Entries spread over every bank, in an order the caches cannot predict.
    ProductionRandomSource random = seededSource();
    std::vector<std::pair<int, int>> lookups;
    for (int i = 0; i < 4096; ++i) {
        const NameBank& bank = nameBanks[std::size_t(random.drawUniform() * nameBanks.size())];
        lookups.emplace_back(bank.bankNumber, bank.firstEntry + int(random.drawUniform() * bank.entryCount));
    }
    std::size_t next = 0;
    for (auto _ : state) {
        const auto& [bankNumber, entryNumber] = lookups[next++ % lookups.size()];
        auto entry = findEntry(bankNumber, entryNumber);
        benchmark::DoNotOptimize(entry);
    }
}
BENCHMARK(BM_findEntry);

void BM_formatCharacterFile(benchmark::State& state, FileLayout layout)
{
    ProductionRandomSource random = seededSource();
    const CharacterSheet sheet = playedSheet(random);
    for (auto _ : state) {
        QByteArray bytes = formatCharacterFile(sheet, layout);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK_CAPTURE(BM_formatCharacterFile, ButtonSave, FileLayout::ButtonSave);
BENCHMARK_CAPTURE(BM_formatCharacterFile, MenuSave, FileLayout::MenuSave);

// Formats and writes the file through a temporary file renamed over the old one, as both Save commands do.
void BM_saveCharacter(benchmark::State& state, FileLayout layout)
{
    QTemporaryDir folder;
    if (!folder.isValid()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    ProductionRandomSource random = seededSource();
    CharacterSheet sheet = playedSheet(random);
    sheet.fileName = folder.filePath(sheet.fileName);
    for (auto _ : state) {
        const FileOutcome outcome = saveCharacter(sheet, layout);
        if (!outcome.written()) {
            state.SkipWithError("the file was not written");
            break;
        }
        benchmark::DoNotOptimize(outcome);
    }
}
BENCHMARK_CAPTURE(BM_saveCharacter, ButtonSave, FileLayout::ButtonSave);
BENCHMARK_CAPTURE(BM_saveCharacter, MenuSave, FileLayout::MenuSave);

} // namespace

BENCHMARK_MAIN();
