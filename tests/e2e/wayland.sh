#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Rollwright developers
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end run of the built program as a native Wayland client on a private headless Weston: wayland.py plays it
# through the desktop's accessibility bus (Weston takes no input from outside) and leaves the saved files, which
# are then checked line by line as the X11 run checks its own.
#
# Usage: wayland.sh PATH_TO_ROLLWRIGHT ARTIFACT_DIR
# Weston's screenshots of each window and box, and the saved files, are left in ARTIFACT_DIR.
set -uo pipefail

program=${1:?usage: wayland.sh PATH_TO_ROLLWRIGHT ARTIFACT_DIR}
artifacts=${2:?usage: wayland.sh PATH_TO_ROLLWRIGHT ARTIFACT_DIR}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

source "$here/common.sh"
require_tools wayland weston:weston weston-screenshooter:weston weston-debug:weston \
    dbus-run-session:dbus-daemon /usr/libexec/at-spi-bus-launcher:at-spi2-core
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
    { echo "wayland: FAIL: missing pyatspi (package python3-pyatspi for /usr/bin/python3)" >&2; exit 1; }
dpkg-query -W -f='${Status}' qt6-wayland 2>/dev/null | grep -q "install ok installed" ||
    { echo "wayland: FAIL: missing Qt's Wayland platform plugin (package qt6-wayland)" >&2; exit 1; }
program=$(absolute_program wayland "$program") || exit 1
mkdir -p "$artifacts"
artifacts=$(realpath "$artifacts")
rm -f "$artifacts"/*.png "$artifacts"/*.txt "$artifacts"/*.log

scratch=$(mktemp -d)
workdir="$scratch/work"
mkdir -p "$workdir" "$scratch/home" "$scratch/runtime"
chmod 700 "$scratch/runtime"
weston_pid=""
cleanup() {
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
    echo "wayland: FAIL: $*" >&2
    exit 1
}

# ---- A private Weston: its own runtime folder and socket, no settings of the user's -----------------------------
# --debug lets weston-screenshooter take pictures and weston-debug read the scene graph and the protocol.
export XDG_RUNTIME_DIR="$scratch/runtime" HOME="$scratch/home"
export WAYLAND_DISPLAY="rollwright-test-$$"
unset DISPLAY
weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 --socket="$WAYLAND_DISPLAY" \
    --no-config --idle-time=0 --debug --log="$artifacts/weston.log" &
weston_pid=$!
for ((tries = 0; tries < 200; tries++)); do
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && weston-debug -l >/dev/null 2>&1 && break
    kill -0 "$weston_pid" 2>/dev/null || fail "Weston ended at start-up; its log: $artifacts/weston.log"
    sleep 0.05
done
[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] || fail "Weston opened no socket in 10 s; its log: $artifacts/weston.log"
echo "wayland: Weston on $WAYLAND_DISPLAY"

# ---- The play, inside a private D-Bus session with the accessibility bus ------------------------------------------
dbus-run-session -- bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    launcher=$!
    /usr/bin/python3 "$@"
    status=$?
    kill "$launcher" 2>/dev/null
    wait 2>/dev/null
    exit $status
' wayland "$here/wayland.py" "$program" "$workdir" "$artifacts" "$scratch" || exit 1

# ---- The saved files, line by line -------------------------------------------------------------------------------
source "$here/character_files.sh"
declare -A rolled drawn
read_character "$workdir/rolled.txt" A rolled
expect_rolled_scores rolled "rolled.txt"
read_character "$workdir/drawn.txt" A drawn
expect_field drawn race Dwarf "drawn.txt (three steps down the race scroller, one up)"
expect_adjusted_scores rolled drawn Dwarf "drawn.txt"
expect_allowed_class drawn "drawn.txt"
expect_field drawn hp 0 "drawn.txt (a class draw clears the hit points)"
class=${drawn[class]}
die=$(hit_die "$class")

hero="Aldric Stormborn"
check_hero_files "$workdir/$hero.txt" "$workdir/hero-menu-before.txt" "$hero" "$class" drawn
expect_same_file "$workdir/hero-menu-before.txt" "$workdir/hero-menu-again.txt"
expect_maximised_copy "$workdir/$hero.txt" "$workdir/hero-menu.txt" "$die"
echo "wayland: files checked: a Dwarf $class with ${saved_hp} rolled and $die maximised hit points; the sheet" \
    "was kept across Main Menu and Start"
echo "wayland: PASS (screenshots and files in $artifacts)"
