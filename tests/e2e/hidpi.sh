#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Rollwright developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The program on a high-DPI screen, played with the keyboard alone: once scaled by QT_SCALE_FACTOR=2 and once on
# a desktop set to 200 % (Xft.dpi 192). Each window must come out exactly twice its size at 96 dpi, with a
# window icon of twice the size at least. Screenshots of every window, of the focus on each kind of
# control and of a menu opened with Alt and the arrow keys are left in ARTIFACT_DIR to be looked at.
#
# Usage: hidpi.sh PATH_TO_ROLLWRIGHT ARTIFACT_DIR
set -uo pipefail

program=${1:?usage: hidpi.sh PATH_TO_ROLLWRIGHT ARTIFACT_DIR}
artifacts=${2:?usage: hidpi.sh PATH_TO_ROLLWRIGHT ARTIFACT_DIR}

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
e2e_begin hidpi
require_tools Xvfb:xvfb xdotool:xdotool import:imagemagick xprop:x11-utils
program=$(absolute_program "$program") || exit 1
use_artifacts "$artifacts" png log

window_up() { wait_until "a visible \"$1\" window $2 pixels wide" find_window "$1" "$2"; }
# A screen at twice the density needs icons of at least twice the 32 pixels.
expect_sharp_icon() {
    local sizes largest
    sizes=$(icon_sizes "$1")
    largest=$(tr ' ' '\n' <<<"$sizes" | awk -Fx '$1 > max { max = $1 } END { print max + 0 }')
    ((largest >= 64)) || fail "the $2 offers no icon of 64 x 64 or more (it offers: ${sizes:-none})"
}
# shot WINDOW NAME [EXTRA_HEIGHT]: the window's part of the screen, and as much below it as a menu may need.
shot() {
    local x y w h
    sleep 0.4 # let it paint
    eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr 'A-Z' 'a-z' |
        sed 's/^width/w/; s/^height/h/')"
    import -window root -crop "${w}x$((h + ${3:-0}))+$x+$y" +repage "$artifacts/$mode-$2.png" ||
        fail "could not take the $2 screenshot"
}
keys() {
    xdotool key --delay 60 "$@"
    sleep 0.2
}

run_mode() {
    mode=$1
    local dpi=$2
    shift 2
    fail_context=$mode
    failure_shot=$mode-failure
    XVFB_SCREEN=2400x2000x24 XVFB_DPI=$dpi start_private_xvfb 250 350 "$scratch" ||
        fail "Xvfb did not start on any display from :250 to :349"
    if [ "$dpi" != 96 ]; then
        # A desktop scaled to 200 % tells its programs so through Xft.dpi.
        xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t%s\n' "$dpi")"
    fi
    make_program_folders "$scratch/$mode"
    program_log="$artifacts/$mode-program.log"
    start_program xcb "$scratch/$mode" "$@"

    # Twice the 96-dpi sizes, in device pixels.
    local title sheet namegen w h
    title=$(window_up "Rollwright 3.1" $((2 * $(px 7200)))) || exit 1
    read -r w h <<<"$(window_size "$title")"
    [ "$h" = $((2 * $(px 1995))) ] || fail "the title window is $w x $h, not twice $(px 7200) x $(px 1995)"
    expect_sharp_icon "$title" "title window"

    # Keyboard only from here: Enter starts, Tab walks the focus, Space presses, Alt opens the menus.
    xdotool windowfocus --sync "$title"
    shot "$title" title
    keys Return
    sheet=$(window_up "Rollwright 3.1" $((2 * $(px 7110)))) || exit 1
    read -r w h <<<"$(window_size "$sheet")"
    ((h > 2 * $(px 7500))) || fail "the sheet is $w x $h, not twice its client area and a menu bar"
    expect_sharp_icon "$sheet" "sheet"
    xdotool windowfocus --sync "$sheet"
    shot "$sheet" sheet-focus-name
    keys Tab
    keys space # Roll
    shot "$sheet" sheet-focus-button
    keys Tab
    shot "$sheet" sheet-focus-filename
    keys Tab Tab Tab Tab Tab Tab Tab # Save, Roll For Class, description, background, age, sex, race scroller
    keys Down Down               # Human to Dwarf
    shot "$sheet" sheet-focus-scroller
    keys Tab space # Lawful
    shot "$sheet" sheet-focus-option
    keys alt
    keys Down
    shot "$sheet" sheet-file-menu
    keys Right
    shot "$sheet" sheet-window-menu
    keys Escape Escape
    keys Tab Tab Tab # Good, level, Random Name
    keys space
    namegen=$(window_up "Name Generator 1.0" $((2 * $(px 3825)))) || exit 1
    expect_sharp_icon "$namegen" "name generator"
    xdotool windowfocus --sync "$namegen"
    shot "$namegen" namegen
    log "$mode: every window twice its size; screenshots in $artifacts/$mode-*.png"
    stop_started
}

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/private-xvfb.sh"
run_mode scale2 96 QT_SCALE_FACTOR=2
run_mode desktop200 192
echo "hidpi: PASS (screenshots in $artifacts)"
