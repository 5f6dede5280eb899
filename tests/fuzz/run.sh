#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Rollwright developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets (the "fuzz" preset: clang, ASan, UBSan) and runs each for SECONDS over its
# hand-written seeds (tests/fuzz/seeds/<target>/, never changed) and its corpus (tests/fuzz/corpus/<target>/), then
# merges what it found back into that corpus, minimised.
#
# Usage: bash tests/fuzz/run.sh [SECONDS] [TARGET...]     (default 600 seconds each, all targets, one at a time)
# Logs and crash inputs go to build-fuzz/fuzz-runs/; a crash stops the script with a non-zero status.
set -euo pipefail

seconds=${1:-600}
shift || true
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_text_to_number fuzz_to_int16 fuzz_number_to_text fuzz_character_file
    fuzz_character_file_read fuzz_command_line)

# The longest input each target is given: the reader's up to one byte past its 1 MiB limit, so files it refuses
# for their size are among them; the others' inputs are numbers, texts and arguments.
max_len() {
    case "$1" in
    fuzz_character_file_read) echo 1048577 ;;
    *) echo 512 ;;
    esac
}

# shellcheck source=../../scripts/setup.sh
source "$root/scripts/setup.sh"
install_missing_packages clang libclang-rt-14-dev

cd "$root"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${targets[@]}"

runs="$root/build-fuzz/fuzz-runs"
mkdir -p "$runs"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

for target in "${targets[@]}"; do
    corpus="$root/tests/fuzz/corpus/$target"
    seeds="$root/tests/fuzz/seeds/$target"
    found="$runs/$target-found"
    rm -rf "$found"
    mkdir -p "$corpus" "$seeds" "$found" "$runs/$target-crashes"
    echo "== $target: ${seconds}s, log in $runs/$target.log"
    # New inputs go to a scratch folder so the committed corpus only ever receives the minimised merge.
    if ! "$root/build-fuzz/tests/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 -max_len="$(max_len "$target")" \
        -artifact_prefix="$runs/$target-crashes/" "$found" "$seeds" "$corpus" >"$runs/$target.log" 2>&1; then
        echo "!! $target failed; the end of its log:" >&2
        tail -40 "$runs/$target.log" >&2
        exit 1
    fi
    grep -E '^#[0-9]+ +DONE|^Done [0-9]+ runs|stat::number_of_executed_units|stat::average_exec_per_sec' \
        "$runs/$target.log" || true
    # The smallest set of inputs that, with the seeds, still reaches every branch seen becomes the corpus; hit
    # counts are left out of the merge (-use_counters=0), or every loop length would keep an input of its own.
    merged="$runs/$target-merged"
    rm -rf "$merged" && mkdir -p "$merged"
    cp -r "$seeds"/. "$merged"/
    "$root/build-fuzz/tests/fuzz/$target" -merge=1 -use_counters=0 -max_len="$(max_len "$target")" \
        "$merged" "$corpus" "$found" \
        >"$runs/$target-merge.log" 2>&1
    for seed in "$seeds"/*; do rm -f "$merged/$(basename "$seed")"; done
    find "$corpus" -type f -delete
    cp "$merged"/* "$corpus"/ 2>/dev/null || true
    echo "   corpus: $(find "$corpus" -type f | wc -l) files"
done
