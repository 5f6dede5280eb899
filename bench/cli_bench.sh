#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Rollwright developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Throughput of the command line, wall time of whole runs of the built program: characters a second as JSON Lines,
# as CSV and as character files to standard output (sent to /dev/null), names a second, and files a second into a
# folder on the disk that holds FOLDER_PARENT. Each figure is the median of RUNS runs. Prints a table, and SUMMARY
# lines for bench/run.sh.
# Usage: cli_bench.sh PROGRAM FOLDER_PARENT [RUNS]
set -euo pipefail

program=$1
parent=$2
runs=${3:-5}
characters=1000000
files=20000

unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export LC_ALL=C.UTF-8

folder=$(mktemp -d "$parent/cli-bench.XXXXXX")
trap 'rm -rf "$folder"' EXIT

# seconds COMMAND...: the wall time of one run, in seconds.
seconds() {
    local start end
    start=$(date +%s%N)
    "$@"
    end=$(date +%s%N)
    echo "scale=4; ($end - $start) / 1000000000" | bc
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# rate NAME COUNT COMMAND...: runs COMMAND RUNS times and prints the median rate.
rate() {
    local name=$1 count=$2
    shift 2
    local times=()
    for ((run = 0; run < runs; run++)); do
        times+=("$(seconds "$@")")
    done
    local best
    best=$(printf '%s\n' "${times[@]}" | median)
    local per_second
    per_second=$(echo "$count / $best" | bc)
    printf '%-44s %8s s  %9s a second  (runs: %s)\n' "$name" "$best" "$per_second" "${times[*]}"
    echo "SUMMARY | $name | $per_second a second | median of $runs runs, $count each |"
}

to_null() {
    "$program" "$@" >/dev/null
}

# A new empty folder each run, so no run pays for removing the files of the one before.
into_folder() {
    local out
    out=$(mktemp -d "$folder/out.XXXXXX")
    "$program" roll --seed 1 --count "$files" --out "$out"
}

rate "roll, JSON Lines to standard output" "$characters" to_null roll --seed 1 --count "$characters" --format json
rate "roll, CSV to standard output" "$characters" to_null roll --seed 1 --count "$characters" --format csv
rate "roll, character files to standard output" "$characters" to_null roll --seed 1 --count "$characters"
rate "names to standard output" "$characters" to_null names --seed 1 --count "$characters"
rate "roll --out, files into a folder on the disk" "$files" into_folder
echo "(folder on $(df --output=source,fstype "$folder" | tail -n 1 | tr -s ' '))"
