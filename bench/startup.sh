#!/usr/bin/env bash
# Start-up benchmark: time from process start to the window being mapped, for Rollwright's title window and for a
# bare Qt window, on a private Xvfb. Usage: bench/startup.sh BUILD_DIR [RUNS]
# BUILD_DIR must be configured with -DROLLWRIGHT_BUILD_BENCH=ON and have rollwright, bench_bare_window and
# bench_startup built.
set -euo pipefail

build=$(realpath "${1:?usage: bench/startup.sh BUILD_DIR [RUNS]}")
runs=${2:-30}
for binary in rollwright bench/bench_bare_window bench/bench_bare_text_window bench/bench_startup; do
    [ -x "$build/$binary" ] || { echo "missing $build/$binary: build it first (see bench/README.md)" >&2; exit 1; }
done
command -v Xvfb >/dev/null || { echo "Xvfb is missing (package xvfb)" >&2; exit 1; }

scratch=$(mktemp -d)
xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && kill $xvfb_pid 2>/dev/null; wait 2>/dev/null; rm -rf "$scratch"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/private-xvfb.sh"
start_private_xvfb 250 300 "$scratch" || { echo "Xvfb did not start" >&2; exit 1; }

mkdir -p "$scratch/home" "$scratch/runtime" "$scratch/work"
chmod 700 "$scratch/runtime"
cd "$scratch/work"
export QT_QPA_PLATFORM=xcb HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime"
unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS

bare=$("$build/bench/bench_startup" "$runs" "Bare Qt Window" "$build/bench/bench_bare_window")
echo "$bare"
text=$("$build/bench/bench_startup" "$runs" "Bare Qt Window With Text" "$build/bench/bench_bare_text_window")
echo "$text"
app=$("$build/bench/bench_startup" "$runs" "Rollwright 3.1" "$build/rollwright")
echo "$app"
median() { sed -E 's/.*median +([0-9.]+) ms.*/\1/' <<<"$1"; }
ratio() {
    awk -v a="$(median "$app")" -v b="$(median "$2")" -v what="$1" \
        'BEGIN { printf "Rollwright / %s, medians: %.2f (%+.1f ms)\n", what, a / b, a - b }'
}
ratio "empty bare Qt window" "$bare"
ratio "bare Qt window with text" "$text"

# Memory: resident set size once the window is on screen, median of five runs of each program.
resident() {
    local title=$1 binary=$2 sizes=()
    for _ in 1 2 3 4 5; do
        "$binary" >/dev/null 2>&1 &
        local pid=$!
        timeout 10 xdotool search --sync --name "^$title\$" >/dev/null
        sleep 0.2
        sizes+=("$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status")")
        kill "$pid"
        wait "$pid" 2>/dev/null || true
    done
    printf '%s\n' "${sizes[@]}" | sort -n | sed -n 3p
}
if command -v xdotool >/dev/null; then
    for program in "Bare Qt Window:$build/bench/bench_bare_window" \
        "Bare Qt Window With Text:$build/bench/bench_bare_text_window" "Rollwright 3.1:$build/rollwright"; do
        printf '%-24s resident memory, median of 5: %6d KiB\n' "${program%%:*}" \
            "$(resident "${program%%:*}" "${program#*:}")"
    done
else
    echo "xdotool is missing (package xdotool): memory not measured" >&2
fi
