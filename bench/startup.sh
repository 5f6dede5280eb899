#!/usr/bin/env bash
# Start-up benchmark: time from process start to the window being mapped, for Rollwright's title window and for a
# bare Qt window, on a private Xvfb. Usage: bench/startup.sh BUILD_DIR [RUNS]
# BUILD_DIR must be configured with -DROLLWRIGHT_BUILD_BENCH=ON and have rollwright, bench_bare_window and
# bench_startup built.
set -euo pipefail

build=$(realpath "${1:?usage: bench/startup.sh BUILD_DIR [RUNS]}")
runs=${2:-30}
for binary in rollwright bench/bench_bare_window bench/bench_startup; do
    [ -x "$build/$binary" ] || { echo "missing $build/$binary: build it first (see bench/README.md)" >&2; exit 1; }
done
command -v Xvfb >/dev/null || { echo "Xvfb is missing (package xvfb)" >&2; exit 1; }

scratch=$(mktemp -d)
xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && kill $xvfb_pid 2>/dev/null; wait 2>/dev/null; rm -rf "$scratch"' EXIT
# A display of its own (numbers in use are skipped; a server that cannot bind ends and the next is tried), with
# no reset when a client leaves.
for ((number = 250; number < 300; number++)); do
    [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] && continue
    : >"$scratch/display"
    Xvfb ":$number" -displayfd 3 -noreset -screen 0 1024x768x24 -dpi 96 -nolisten tcp \
        3>"$scratch/display" 2>"$scratch/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 200); do
        [ -s "$scratch/display" ] && break 2
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.05
    done
    kill "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
done
[ -s "$scratch/display" ] || { cat "$scratch/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }

mkdir -p "$scratch/home" "$scratch/runtime" "$scratch/work"
chmod 700 "$scratch/runtime"
cd "$scratch/work"
DISPLAY=":$number"
export DISPLAY QT_QPA_PLATFORM=xcb HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime"
unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS

bare=$("$build/bench/bench_startup" "$runs" "Bare Qt Window" "$build/bench/bench_bare_window")
echo "$bare"
app=$("$build/bench/bench_startup" "$runs" "Rollwright 3.1" "$build/rollwright")
echo "$app"
median() { sed -E 's/.*median +([0-9.]+) ms.*/\1/' <<<"$1"; }
awk -v a="$(median "$app")" -v b="$(median "$bare")" \
    'BEGIN { printf "Rollwright / bare Qt window, medians: %.2f (%+.1f ms)\n", a / b, a - b }'
