#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Rollwright developers
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end run of the built program on a real X server, driven only by key presses, typing and clicks, the way
# a player would: title window, sheet, dice, race, class, hit points, alignment, name, both saves, the name
# generator, Main Menu and back, and Exit. The saved files are then checked line by line against the sheet's rules.
# Last, the program is started with the hero's file: the sheet shows the hero and saves the same bytes back.
#
# Usage: e2e.sh PATH_TO_ROLLWRIGHT ARTIFACT_DIR
# Screenshots of each window and the saved files are left in ARTIFACT_DIR.
set -uo pipefail

program=${1:?usage: e2e.sh PATH_TO_ROLLWRIGHT ARTIFACT_DIR}
artifacts=${2:?usage: e2e.sh PATH_TO_ROLLWRIGHT ARTIFACT_DIR}

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
e2e_begin e2e
require_tools Xvfb:xvfb xdotool:xdotool import:imagemagick xclip:xclip xprop:x11-utils
program=$(absolute_program "$program") || exit 1
use_artifacts "$artifacts" png txt

# A message box is any visible window that is neither a main window nor the name generator.
open_message_box() {
    visible_windows | awk '{ id = $1; $1 = ""; sub(/^ /, ""); if ($0 != "Rollwright 3.1" && $0 != "Name Generator 1.0") { print $0; exit } }'
}

# Asked by wait_until: besides the program's end, any message box the play did not expect fails the test.
check_running() {
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended unexpectedly (its output: $program_log)"
    local box
    box=$(open_message_box)
    [ -z "$box" ] || fail "an unexpected message box \"$box\" is open"
}

window_shown() { find_window "$1" "$2" >/dev/null; }
window_gone() { ! find_window "$1" "$2" >/dev/null; }

# click WINDOW LEFT TOP WIDTH HEIGHT [DX DY] [Y_OFFSET_PX]: clicks inside a control given in twips, by default at
# its centre; DX/DY (pixels from the control's left/top) aim at a part of it, such as a radio indicator.
click_control() {
    local window=$1 left=$2 top=$3 width=$4 height=$5 dx=${6:-} dy=${7:-} offset=${8:-0}
    local x y
    x=$(($(px "$left") + ${dx:-$(($(px "$width") / 2))}))
    y=$(($(px "$top") + ${dy:-$(($(px "$height") / 2))} + offset))
    xdotool mousemove --window "$window" "$x" "$y" click 1
}

focus() { xdotool windowfocus --sync "$1"; }

expect_icon() {
    [[ " $(icon_sizes "$1")" == *" 32x32 "* ]] || fail "the $2 has no 32 x 32 window icon"
}

screenshot() { import -window root "$artifacts/$1.png" || fail "could not take the $1 screenshot"; }

# ---- The X server and the program ------------------------------------------------------------------------------
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/private-xvfb.sh"
start_private_xvfb 150 250 "$scratch" || fail "Xvfb did not start on any display from :150 to :249"
log "Xvfb on $DISPLAY"

start_program xcb "$scratch"

# Window sizes at 96 dpi: the title window's client area is 7200 x 1995 twips, the sheet's 7110 twips wide.
title_width=$(px 7200)
title_height=$(px 1995)
sheet_width=$(px 7110)
sheet_client_height=$(px 7500)

wait_until "the title window" window_shown "Rollwright 3.1" "$title_width"
title=$(find_window "Rollwright 3.1" "$title_width")
read -r w h <<<"$(window_size "$title")"
[ "$w x $h" = "$title_width x $title_height" ] ||
    fail "the title window is $w x $h pixels, not $title_width x $title_height (is Qt scaling the screen?)"
log "title window $title shown"
expect_icon "$title" "title window"
sleep 0.3 # let it paint before the picture
screenshot title

# ---- Enter on the title window starts ---------------------------------------------------------------------------
focus "$title"
xdotool key Return
wait_until "the sheet after Enter on the title window" window_shown "Rollwright 3.1" "$sheet_width"
wait_until "the title window to hide after Start" window_gone "Rollwright 3.1" "$title_width"
sheet=$(find_window "Rollwright 3.1" "$sheet_width")
read -r _ sheet_height <<<"$(window_size "$sheet")"
# The menu bar sits above the client area, whose controls are laid out in twips.
menu=$((sheet_height - sheet_client_height))
((menu > 10 && menu < 60)) || fail "the sheet is $sheet_height pixels high: no room for a menu bar"
log "sheet $sheet shown, menu bar $menu pixels"
expect_icon "$sheet" sheet
[ "$(window_icon "$sheet")" = "$(window_icon "$title")" ] || fail "the sheet's icon is not the title window's"

# sheet_at LEFT TOP WIDTH HEIGHT [DX DY]: a click on a control of the sheet's client area.
sheet_at() { click_control "$sheet" "$1" "$2" "$3" "$4" "${5:-}" "${6:-}" "$menu"; }

# Replaces the text of the file-name box by typing.
set_file_name() {
    focus "$sheet"
    sheet_at 3840 6600 1815 375
    xdotool key End shift+Home BackSpace
    xdotool type --delay 15 "$1"
}

press_save_button() { sheet_at 3840 7080 1815 375; }

file_complete() { [ -f "$1" ] && [ "$(tr -cd '\n' <"$1" | wc -c)" -ge "$2" ]; }

# ---- Reading the saved files ---------------------------------------------------------------------------------
source "$(dirname "${BASH_SOURCE[0]}")/character_files.sh"

# ---- Roll, save the rolled scores, choose the race, draw a class --------------------------------------------------
# The arrows of the race scroller, 135 x 255 twips: the upper half lowers the race number, the lower half raises it.
scroller_up() { sheet_at 1200 4200 135 255 4 3; }
scroller_down() { sheet_at 1200 4200 135 255 4 $(($(px 255) - 3)); }

declare -A rolled drawn
attempt=0
scroller_moved=0
while :; do
    attempt=$((attempt + 1))
    ((attempt <= 6)) || fail "six rolls in a row were too low for any class"
    focus "$sheet"
    sheet_at 360 3720 1335 255 # Roll
    set_file_name rolled.txt
    press_save_button
    wait_until "rolled.txt" file_complete "$workdir/rolled.txt" 22
    read_character "$workdir/rolled.txt" A rolled
    expect_rolled_scores rolled "rolled.txt"
    rm -f "$workdir/rolled.txt"

    # Race 1 (Human) down three to 4 (Halfling), up one to 3 (Dwarf); on a re-roll, up and down again, since the
    # adjustment shows only when the scroller changes.
    if ((scroller_moved == 0)); then
        for _ in 1 2 3; do
            scroller_down
            sleep 0.25
        done
        scroller_up
        scroller_moved=1
    else
        scroller_up
        sleep 0.25
        scroller_down
    fi

    set_file_name drawn.txt
    sheet_at 360 5040 1335 255 # Roll For Class
    press_save_button
    # Rare scores leave no class to draw: the one message box the sheet may show here, then roll again.
    outcome=""
    for ((tries = 0; tries < 200; tries++)); do
        kill -0 "$app_pid" 2>/dev/null || fail "the program ended unexpectedly"
        if file_complete "$workdir/drawn.txt" 22; then
            outcome=saved
            break
        fi
        box=$(open_message_box)
        if [ -n "$box" ]; then
            outcome=$box
            break
        fi
        sleep 0.05
    done
    [ -n "$outcome" ] || fail "timed out waiting for drawn.txt after Roll For Class"
    [ "$outcome" = saved ] && break
    [ "$outcome" = "Low Scores" ] || fail "Roll For Class showed the message box \"$outcome\""
    log "scores too low for a class (attempt $attempt): dismissing \"Low Scores\" and rolling again"
    box_id=$(xdotool search --onlyvisible --name '^Low Scores$' | head -n1)
    focus "$box_id"
    xdotool key Return
    wait_until "the Low Scores box to close" bash -c '! xdotool search --onlyvisible --name "^Low Scores\$" >/dev/null'
    rm -f "$workdir/drawn.txt"
done

check_drawn_character "$workdir/drawn.txt" "three clicks on the scroller's lower arrow, one on its upper arrow"
log "rolled ${rolled[str]}/${rolled[dex]}/${rolled[con]}/${rolled[int]}/${rolled[wis]}/${rolled[cha]}, Dwarf, drew $class"

# ---- Hit points, alignment, name, both saves ------------------------------------------------------------------
sheet_at 240 6000 1095 255 # Roll For HP
# Alignment frames at 3000,4680 and 5040,4680; each option is clicked beside its indicator, 6 pixels in.
frame1_x=3000 frame2_x=5040 frame_y=4680
option_at() { sheet_at $(($1 + 120)) $((frame_y + $2)) "$3" "$4" 6; }
option_at $frame1_x 240 1215 255  # Lawful
sleep 0.25
option_at $frame1_x 1080 1215 255 # Chaotic replaces it
option_at $frame2_x 720 855 195   # the second frame's small Neutral

# Clear the name box and type a name; the file-name box follows it.
hero="Aldric Stormborn"
focus "$sheet"
sheet_at 480 120 5415 480
xdotool key ctrl+End ctrl+shift+Home Delete
xdotool type --delay 15 "$hero"
press_save_button
wait_until "\"$hero.txt\" named after the typed name" file_complete "$workdir/$hero.txt" 22

sheet_at 1320 6000 735 255 # Max
set_file_name "hero-menu.txt"
focus "$sheet"
xdotool key ctrl+s
wait_until "hero-menu.txt from File > Save (Ctrl+S)" file_complete "$workdir/hero-menu.txt" 20
check_running
sleep 0.3
screenshot sheet

check_hero_files "$workdir/$hero.txt" "$workdir/hero-menu.txt" "$hero" "$class" drawn
log "Save button wrote \"$hero.txt\" (rolled $saved_hp HP), Ctrl+S wrote hero-menu.txt (Max $die HP)"

# ---- The name generator -----------------------------------------------------------------------------------------
namegen_width=$(px 3825)
sheet_at 6120 120 975 495 # Random Name
wait_until "the name generator" window_shown "Name Generator 1.0" "$namegen_width"
namegen=$(find_window "Name Generator 1.0" "$namegen_width")
log "name generator $namegen shown"
expect_icon "$namegen" "name generator"
[ "$(window_icon "$namegen")" != "$(window_icon "$sheet")" ] || fail "the name generator has the sheet's icon, not its own"

# Texts are read through the clipboard: a sentinel goes in first, the program's copy replaces it, xclip reads it.
clear_clipboard() { printf 'e2e-clipboard-sentinel' | xclip -selection clipboard -i; }

# Prints the clipboard once a copy has replaced the sentinel; fails (status 1) when none has within 5 s.
copied_text() {
    local text tries
    for ((tries = 0; tries < 100; tries++)); do
        text=$(timeout 5 xclip -o -selection clipboard 2>/dev/null)
        [ "$text" != e2e-clipboard-sentinel ] && { printf '%s' "$text"; return 0; }
        sleep 0.05
    done
    return 1
}

# Reads the generator's text box: select all and copy.
namegen_text() {
    clear_clipboard
    focus "$namegen"
    click_control "$namegen" 480 2160 2895 285
    xdotool key ctrl+a ctrl+c
    copied_text || fail "the name generator's text never reached the clipboard"
}

first=$(namegen_text)
[ "$first" = Mossgrove ] || fail "the name generator opened with \"$first\", expected \"Mossgrove\""
click_control "$namegen" 1080 1680 1590 435 # Random Name Gen
drawn_name=Mossgrove
for ((tries = 0; tries < 40; tries++)); do
    drawn_name=$(namegen_text)
    [ "$drawn_name" != Mossgrove ] && break
    sleep 0.1
done
[ "$drawn_name" != Mossgrove ] || fail "Random Name Gen drew no name"
# Stored names: one or two blanks, letters, blanks, apostrophes and hyphens, 6 to 20 characters in all.
if ! [[ $drawn_name =~ ^\ [\ A-Za-z\'-]*$ ]] || ((${#drawn_name} < 6 || ${#drawn_name} > 20)); then
    fail "Random Name Gen showed \"$drawn_name\", not a stored name"
fi
log "Random Name Gen drew \"$drawn_name\""
sleep 0.3
screenshot namegen

click_control "$namegen" 1320 2640 1215 495 # Close NameGen
wait_until "Close NameGen to hide the generator" window_gone "Name Generator 1.0" "$namegen_width"

# ---- Main Menu and back: everything kept ----------------------------------------------------------------------
focus "$sheet"
xdotool key ctrl+m
wait_until "the title window after Main Menu (Ctrl+M)" window_shown "Rollwright 3.1" "$title_width"
wait_until "the sheet to hide after Main Menu" window_gone "Rollwright 3.1" "$sheet_width"
title=$(find_window "Rollwright 3.1" "$title_width")
focus "$title"
xdotool key Return
wait_until "the sheet after Start again" window_shown "Rollwright 3.1" "$sheet_width"
wait_until "the title window to hide after Start again" window_gone "Rollwright 3.1" "$title_width"
sheet=$(find_window "Rollwright 3.1" "$sheet_width")

mv "$workdir/hero-menu.txt" "$scratch/hero-menu-before.txt"
focus "$sheet"
xdotool key ctrl+s
wait_until "hero-menu.txt after returning to the sheet" file_complete "$workdir/hero-menu.txt" 20
expect_same_file "$scratch/hero-menu-before.txt" "$workdir/hero-menu.txt"
# The button's layout from the same sheet: as before but for the hit points, which Max has set since.
mv "$workdir/hero-menu.txt" "$scratch/hero-menu-b.txt"
press_save_button
wait_until "hero-menu.txt from the Save button" file_complete "$workdir/hero-menu.txt" 22
expect_maximised_copy "$workdir/$hero.txt" "$workdir/hero-menu.txt" "$die"
log "Main Menu and Start kept the sheet: the saved files agree"

# ---- Exit ----------------------------------------------------------------------------------------------------
focus "$sheet"
quit_with_ctrl_q
log "Ctrl+Q ended the program with status 0"

# ---- Coming back to the hero: rollwright FILE ---------------------------------------------------------------------
# sheet_box_text KEYS LEFT TOP WIDTH HEIGHT: reads a box of the sheet through the clipboard, its text selected by
# KEYS and copied (Ctrl+A is File > About here); fails when the text never reaches the clipboard.
sheet_box_text() {
    local select=$1
    shift
    clear_clipboard
    focus "$sheet"
    sheet_at "$@"
    local -a keys
    read -ra keys <<<"$select"
    xdotool key "${keys[@]}" ctrl+c
    copied_text
}

program_log=$artifacts/program-opened.log
start_program xcb "$scratch" -- "$hero.txt"
wait_until "the sheet opened with \"$hero.txt\"" window_shown "Rollwright 3.1" "$sheet_width"
sheet=$(find_window "Rollwright 3.1" "$sheet_width")
window_gone "Rollwright 3.1" "$title_width" || fail "the title window shows beside the sheet opened with a file"
sleep 0.3
screenshot opened
opened_name=$(sheet_box_text "ctrl+End ctrl+shift+Home" 480 120 5415 480) ||
    fail "the name box never reached the clipboard"
[ "$opened_name" = "$hero" ] || fail "the sheet opened with \"$hero.txt\" shows the name \"$opened_name\""
opened_file=$(sheet_box_text "End shift+Home" 3840 6600 1815 375) ||
    fail "the file-name box never reached the clipboard"
[ "$opened_file" = "$hero.txt" ] ||
    fail "the file-name box of the opened sheet holds \"$opened_file\", not \"$hero.txt\""
check_running

# Saved unchanged with the button that wrote it, the file comes back byte for byte.
mv "$workdir/$hero.txt" "$scratch/hero-opened.txt"
press_save_button
wait_until "\"$hero.txt\" saved from the opened sheet" file_complete "$workdir/$hero.txt" 22
cmp -s "$scratch/hero-opened.txt" "$workdir/$hero.txt" ||
    fail "\"$hero.txt\" opened and saved again differs from the file that was opened"
log "rollwright \"$hero.txt\" showed the hero on the sheet; Save wrote the same bytes back"

# The hero goes on to level 2: the opened class gives the hit die, and only the level and hit points change.
focus "$sheet"
sheet_at 960 840 375 285 # the level box
xdotool key End shift+Home BackSpace
xdotool type --delay 15 2
sheet_at 240 6000 1095 255 # Roll For HP
mv "$workdir/$hero.txt" "$scratch/hero-level1.txt"
press_save_button
wait_until "\"$hero.txt\" at level 2" file_complete "$workdir/$hero.txt" 22
declare -A level1 level2
read_character "$scratch/hero-level1.txt" A level1
read_character "$workdir/$hero.txt" A level2
expect_field level2 level 2 "\"$hero.txt\" after the level box was typed over"
for key in name race class alignment str dex con int wis cha description background; do
    expect_field level2 "$key" "${level1[$key]}" "\"$hero.txt\" at level 2"
done
hp=${level2[hp]}
[[ $hp =~ ^[0-9]+$ ]] && ((hp >= 2 && hp <= 2 * die && hp % 2 == 0)) ||
    fail "a level 2 $class rolled $hp hit points: not a roll of its d$die times 2"
log "the opened $class went on to level 2 with $hp hit points"

focus "$sheet"
xdotool key ctrl+m
wait_until "the title window after Main Menu on the opened sheet" window_shown "Rollwright 3.1" "$title_width"
wait_until "the opened sheet to hide after Main Menu" window_gone "Rollwright 3.1" "$sheet_width"
focus "$(find_window "Rollwright 3.1" "$title_width")"
xdotool key Return
wait_until "the opened sheet after Start" window_shown "Rollwright 3.1" "$sheet_width"
wait_until "the title window to hide after Start" window_gone "Rollwright 3.1" "$title_width"
sheet=$(find_window "Rollwright 3.1" "$sheet_width")
focus "$sheet"
quit_with_ctrl_q
echo "e2e: PASS (screenshots and files in $artifacts)"
