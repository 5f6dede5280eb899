#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Rollwright developers
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end run of the built program as a native Wayland client on a private headless Weston: wayland.py plays it
# through the desktop's accessibility bus (Weston takes no input from outside) and leaves the saved files, which
# are then checked line by line as the X11 run checks its own. Then keys, on a Weston with a keyboard: focus and
# Enter as on X11.
#
# Usage: wayland.sh PATH_TO_ROLLWRIGHT ARTIFACT_DIR
# Weston's screenshots of each window and box, and the saved files, are left in ARTIFACT_DIR.
set -uo pipefail

program=${1:?usage: wayland.sh PATH_TO_ROLLWRIGHT ARTIFACT_DIR}
artifacts=${2:?usage: wayland.sh PATH_TO_ROLLWRIGHT ARTIFACT_DIR}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

source "$here/common.sh"
e2e_begin wayland
require_tools weston:weston weston-screenshooter:weston weston-debug:weston \
    dbus-run-session:dbus-daemon /usr/libexec/at-spi-bus-launcher:at-spi2-core Xvfb:xvfb xdotool:xdotool
require_pyatspi
dpkg-query -W -f='${Status}' qt6-wayland 2>/dev/null | grep -q "install ok installed" ||
    { echo "wayland: FAIL: missing Qt's Wayland platform plugin (package qt6-wayland)" >&2; exit 1; }
program=$(absolute_program "$program") || exit 1
use_artifacts "$artifacts" png txt log

# ---- A private Weston: its own runtime folder and socket, no settings of the user's -----------------------------
# --debug lets weston-screenshooter take pictures and weston-debug read the scene graph and the protocol.
export XDG_RUNTIME_DIR="$scratch/runtime" HOME="$scratch/home"
export WAYLAND_DISPLAY="rollwright-test-$$"
unset DISPLAY
# wait_for_weston PID LOG: until Weston's socket answers.
wait_for_weston() {
    local tries
    for ((tries = 0; tries < 200; tries++)); do
        [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && weston-debug -l >/dev/null 2>&1 && return 0
        kill -0 "$1" 2>/dev/null || fail "Weston ended at start-up; its log: $2"
        sleep 0.05
    done
    fail "Weston opened no socket in 10 s; its log: $2"
}
weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 --socket="$WAYLAND_DISPLAY" \
    --no-config --idle-time=0 --debug --log="$artifacts/weston.log" &
weston_pid=$!
other_pids=("$weston_pid")
wait_for_weston "$weston_pid" "$artifacts/weston.log"
echo "wayland: Weston on $WAYLAND_DISPLAY"

# ---- The play, inside a private D-Bus session with the accessibility bus ------------------------------------------
dbus-run-session -- bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    launcher=$!
    /usr/bin/python3 -B "$@"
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
check_drawn_character "$workdir/drawn.txt" "three steps down the race scroller, one up"

hero="Aldric Stormborn"
check_hero_files "$workdir/$hero.txt" "$workdir/hero-menu-before.txt" "$hero" "$class" drawn
expect_same_file "$workdir/hero-menu-before.txt" "$workdir/hero-menu-again.txt"
expect_maximised_copy "$workdir/$hero.txt" "$workdir/hero-menu.txt" "$die"
echo "wayland: files checked: a Dwarf $class with ${saved_hp} rolled and $die maximised hit points; the sheet" \
    "was kept across Main Menu and Start"

# ---- Keys: focus and Enter -------------------------------------------------------------------------------------
# The headless Weston has no keyboard. A Weston nested in a private Xvfb has one, fed by xdotool through its
# window, which covers the X screen: the keys reach whichever window Weston gave the keyboard, as on a desktop.
stop_started
source "$here/../../scripts/private-xvfb.sh"
start_private_xvfb 650 750 "$scratch" || fail "Xvfb did not start on any display from :650 to :749"
export WAYLAND_DISPLAY="rollwright-keys-$$"
weston --backend=x11-backend.so --use-pixman --width=1024 --height=768 --socket="$WAYLAND_DISPLAY" \
    --no-config --idle-time=0 --debug --log="$artifacts/weston-keys.log" &
other_pids=($!)
wait_for_weston "${other_pids[0]}" "$artifacts/weston-keys.log"
# In the scratch folder's runtime folder, where Weston's socket is.
program_log="$artifacts/program-keys.log"
start_program wayland "$scratch"

# view_height TITLE: the height of the program's one window with this title, as Weston shows it (none: empty).
view_height() {
    weston-debug scene-graph 2>/dev/null |
        awk -v title="top-level window '$1' of" 'index($0, title) { getline; gsub(/[(),]/, " "); print $6 - $3 }'
}
title_shown() { local h; h=$(view_height "Rollwright 3.1"); [ -n "$h" ] && ((h < 300)); }
sheet_shown() { local h; h=$(view_height "Rollwright 3.1"); [ -n "$h" ] && ((h > 300)); }
box_shown() { [ -n "$(view_height About)" ]; }
box_gone() { [ -z "$(view_height About)" ]; }

wait_until "the title window" title_shown
xdotool mousemove 1000 100
sleep 0.3
xdotool key Return
wait_until "the sheet after Enter on the title window (Start has the keyboard)" sheet_shown
# The sheet opens with the keyboard in the name box: typed letters land there, and Ctrl+S saves under that name.
xdotool type --delay 30 "Zed"
xdotool key ctrl+s
wait_until "a file named after the name typed on the opened sheet" test -s "$workdir/ZedName Me.txt"
xdotool key ctrl+a
wait_until "the About box after Ctrl+A" box_shown
xdotool key Return
wait_until "Enter to answer the About box" box_gone
# The keyboard comes back to the sheet once the box is gone; Weston hands it over in its own time, so Ctrl+Q is
# pressed again each second until it arrives.
quit_with_ctrl_q resend
echo "wayland: keys: Enter on the title window started, the sheet opened with the name box taking the keys," \
    "Ctrl+S saved, Enter answered the About box, Ctrl+Q ended the program with status 0"
echo "wayland: PASS (screenshots and files in $artifacts)"
