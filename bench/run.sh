#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Rollwright developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Every benchmark in one go: installs what is missing, builds the benchmark targets in build-bench, then runs
# start-up, click latency and handler timings on a private Xvfb, and the command line's throughput, and ends with a
# summary table; then the PDF benchmarks (bench/pdf.sh, and bench/pdf_shapes.sh for files shaped to be slow) with
# their own.
# Usage: bash bench/run.sh [STARTUP_RUNS] [LATENCY_PROCESSES]
set -euo pipefail

startup_runs=${1:-31}
# Each latency process gives one first click of each kind and four rounds after it.
latency_processes=${2:-7}

source "$(dirname "${BASH_SOURCE[0]}")/../scripts/setup.sh"
install_missing_packages libbenchmark-dev libxcb1-dev libxcb-xtest0-dev bc

build="$ROOT/build-bench"
cmake -S "$ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROLLWRIGHT_BUILD_BENCH=ON \
    -DROLLWRIGHT_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --parallel 2 --target rollwright bench_bare_window bench_bare_text_window bench_startup \
    bench_latency bench_handlers

scratch=$(mktemp -d)
xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && kill $xvfb_pid 2>/dev/null; wait 2>/dev/null; rm -rf "$scratch"' EXIT
source "$ROOT/scripts/private-xvfb.sh"
unset XVFB_SCREEN XVFB_DPI
start_private_xvfb 250 300 "$scratch" || { echo "Xvfb did not start" >&2; exit 1; }

# A clean home and working folder, and nothing from the desktop that would change how Qt starts.
mkdir -p "$scratch/home" "$scratch/runtime" "$scratch/work"
chmod 700 "$scratch/runtime"
cd "$scratch/work"
export QT_QPA_PLATFORM=xcb HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime"
unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_STYLE_OVERRIDE QT_QPA_PLATFORMTHEME

machine="$(lscpu | sed -n 's/^Model name: *//p' | head -1), $(nproc) cores"
echo "== $machine; load before the runs:$(uptime | sed 's/.*load average://')"

echo "== Start-up: process start to window mapped, and peak resident memory"
startup=$("$build/bench/bench_startup" "$startup_runs" \
    "Rollwright 3.1" "$build/rollwright" \
    "Bare Qt Window With Text" "$build/bench/bench_bare_text_window" \
    "Bare Qt Window" "$build/bench/bench_bare_window")
grep -v '^SUMMARY ' <<<"$startup"

echo "== Click to window shown"
for ((process = 0; process < latency_processes; process++)); do
    latency=$("$build/bench/bench_latency" 5 3 "$scratch/latency-samples")
done
grep -v '^SUMMARY ' <<<"$latency"

echo "== Handlers"
"$build/bench/bench_handlers" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_color=false >"$scratch/handlers.txt"
grep -v '_mean\|_stddev\|_cv' "$scratch/handlers.txt"
# Median lines read "BM_name/Layout_median   1234 ns   1234 ns   5": wall time, then the thread's CPU time, which
# other programs on the machine disturb less.
handlers=$(awk 'function shown(value, unit) {
        if (unit != "ns") return value " " unit
        if (value < 100) return sprintf("%.1f ns", value)
        if (value < 1000) return sprintf("%.0f ns", value)
        if (value < 100000) return sprintf("%.1f us", value / 1000)
        return sprintf("%.0f us", value / 1000)
    }
    $1 ~ /_median$/ {
        name = $1; sub(/^BM_/, "", name); sub(/_median$/, "", name)
        printf "| Handler %s | %s | CPU %s, median of 5 repetitions |\n", name, shown($2, $3), shown($4, $5)
    }' "$scratch/handlers.txt")
echo "== Command line: characters, names and files a second"
cli=$(bash "$ROOT/bench/cli_bench.sh" "$build/rollwright" "$build")
grep -v '^SUMMARY ' <<<"$cli"

echo
echo "== Summary ($machine; load at the end:$(uptime | sed 's/.*load average://'))"
echo "| What | Median | Note |"
echo "|---|---|---|"
sed -n 's/^SUMMARY //p' <<<"$startup"
sed -n 's/^SUMMARY //p' <<<"$latency"
sed -n 's/^SUMMARY //p' <<<"$cli"
[ -n "$handlers" ] && echo "$handlers"

echo
echo "== Character sheets as PDF"
bash "$ROOT/bench/pdf.sh"
echo
echo "== Character files shaped to be slow, as PDF"
bash "$ROOT/bench/pdf_shapes.sh"
exit 0
