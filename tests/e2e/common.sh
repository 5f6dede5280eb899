# SPDX-FileCopyrightText: 2026 The Rollwright developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the end-to-end scripts: one start-up (a scratch folder, the checks made before anything starts, the
# program on its platform), one log and fail, one wait, one end by Ctrl+Q, and the ways they find the program's
# windows on the X server.
#
# e2e_begin NAME first: every line a script writes starts with NAME. The variables the scripts share:
#   scratch, workdir  the scratch folder (removed at the end) and the program's working folder inside it
#   artifacts         where the run leaves what is worth looking at afterwards (use_artifacts)
#   program           the program's absolute path (absolute_program)
#   app_pid, xvfb_pid the program and the X server, stopped at the end; other_pids: anything else to stop
#   program_log       where the program's output goes (start_program)
#   fail_context      said in brackets after FAIL, where a script runs in several modes
#   failure_shot      the name of the screenshot fail takes (default failure)

# e2e_begin NAME: names the test, makes the scratch folder with a home, a runtime folder and a working folder for
# the program, and stops whatever the script starts when it ends.
e2e_begin() {
    test_name=$1
    scratch=$(mktemp -d)
    workdir="$scratch/work"
    make_program_folders "$scratch"
    app_pid=""
    xvfb_pid=""
    other_pids=()
    trap 'stop_started; rm -rf "$scratch"' EXIT
}

# make_program_folders FOLDER: FOLDER/home, FOLDER/runtime (private, as a runtime folder must be) and FOLDER/work.
make_program_folders() {
    mkdir -p "$1/home" "$1/runtime" "$1/work"
    chmod 700 "$1/runtime"
}

# Stops the program, anything else started and the X server, and forgets them.
stop_started() {
    local pid
    for pid in "$app_pid" "${other_pids[@]}" "$xvfb_pid"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    app_pid=""
    xvfb_pid=""
    other_pids=()
}

log() { echo "$test_name: $*"; }

# fail MESSAGE: ends the test. With an X server of its own running, it also says what was on the screen.
fail() {
    echo "$test_name: FAIL${fail_context:+ ($fail_context)}: $*" >&2
    show_x_screen >&2
    exit 1
}

show_x_screen() {
    [ -n "${xvfb_pid:-}" ] || return 0
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
        echo "$test_name: Xvfb on ${DISPLAY:-?} is gone; its log:"
        sed "s/^/$test_name:   /" "$scratch/xvfb.log"
        return 0
    fi
    echo "$test_name: visible windows:"
    visible_windows | sed "s/^/$test_name:   /"
    [ -n "${artifacts:-}" ] && import -window root "$artifacts/${failure_shot:-failure}.png" 2>/dev/null &&
        echo "$test_name: screenshot: $artifacts/${failure_shot:-failure}.png"
}

# A missing tool or program fails the test, never skips it, so a machine without them cannot pass by doing nothing.

# require_tools COMMAND:PACKAGE...
require_tools() {
    local tool missing=()
    for tool in "$@"; do
        command -v "${tool%%:*}" >/dev/null || missing+=("${tool%%:*} (package ${tool##*:})")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "$test_name: FAIL: missing tools: ${missing[*]}; install them (scripts/setup.sh lists them)" >&2
    exit 1
}

require_pyatspi() {
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
        { echo "$test_name: FAIL: missing pyatspi (package python3-pyatspi for /usr/bin/python3)" >&2; exit 1; }
}

# absolute_program PATH: prints the program's absolute path.
absolute_program() {
    [ -x "$1" ] || { echo "$test_name: FAIL: no program at $1" >&2; exit 1; }
    realpath "$1"
}

# use_artifacts FOLDER EXTENSION...: the folder the run leaves its pictures, files and logs in, rid of the files of
# these kinds an earlier run left there.
use_artifacts() {
    mkdir -p "$1"
    artifacts=$(realpath "$1")
    shift
    local extension
    for extension in "$@"; do
        rm -f "$artifacts"/*."$extension"
    done
}

# start_program PLATFORM FOLDER [VAR=VALUE...] [-- ARGUMENT...]: starts the program on Qt's platform xcb or wayland
# in FOLDER/work, with FOLDER's home and runtime folder and none of the caller's display, decoration or scaling
# settings beyond VAR=VALUE, and with the ARGUMENTs after "--". Its output goes to program_log
# ($artifacts/program.log unless set), its process id to app_pid.
start_program() {
    local platform=$1 folder=$2
    shift 2
    local -a settings=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        settings+=("$1")
        shift
    done
    [ $# -gt 0 ] && shift
    : "${program_log:=$artifacts/program.log}"
    (
        cd "$folder/work" || exit 1
        unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_FONT_DPI \
            QT_WAYLAND_DECORATION QT_WAYLAND_DISABLE_WINDOWDECORATION
        if [ "$platform" = xcb ]; then unset WAYLAND_DISPLAY; else unset DISPLAY; fi
        exec env QT_QPA_PLATFORM="$platform" HOME="$folder/home" XDG_RUNTIME_DIR="$folder/runtime" "${settings[@]}" \
            "$program" "$@"
    ) >"$program_log" 2>&1 &
    app_pid=$!
}

# Fails when the program has ended; a script with more to watch defines check_running, which is asked instead.
expect_running() {
    if declare -F check_running >/dev/null; then
        check_running
    elif [ -n "$app_pid" ] && ! kill -0 "$app_pid" 2>/dev/null; then
        fail "the program ended unexpectedly (its output: $program_log)"
    fi
}

# wait_until DESCRIPTION COMMAND...: runs COMMAND every 50 ms until it succeeds, for up to 10 s, and fails early
# when the program ends.
wait_until() {
    local description=$1 tries
    shift
    for ((tries = 0; tries < 200; tries++)); do
        "$@" && return 0
        expect_running
        sleep 0.05
    done
    fail "timed out waiting for $description"
}

# quit_with_ctrl_q [RESEND]: presses Ctrl+Q and waits up to 10 s for the program to end with status 0. With RESEND,
# presses it again each second, for a desktop that hands the keyboard back in its own time.
quit_with_ctrl_q() {
    local resend=${1:-} tries status
    xdotool key ctrl+q
    for ((tries = 1; tries < 200; tries++)); do
        kill -0 "$app_pid" 2>/dev/null || break
        [ -n "$resend" ] && ((tries % 20 == 0)) && xdotool key ctrl+q
        sleep 0.05
    done
    kill -0 "$app_pid" 2>/dev/null && fail "the program is still running 10 s after Ctrl+Q"
    wait "$app_pid"
    status=$?
    app_pid=""
    [ "$status" -eq 0 ] || fail "the program exited with status $status after Ctrl+Q"
}

# ---- Windows on the X server -----------------------------------------------------------------------------------
# Layouts are drawn up in twips; 15 twips make a pixel, rounded as the program rounds them.
px() { echo $((($1 + 7) / 15)); }

window_size() { xdotool getwindowgeometry --shell "$1" | awk -F= '/^(WIDTH|HEIGHT)=/ { printf "%s ", $2 }'; }

# The visible window with this title and width (the title window and the sheet share their title).
find_window() {
    local title=$1 width=$2 id
    for id in $(xdotool search --onlyvisible --name "^${title//./\\.}\$" 2>/dev/null); do
        read -r w _ <<<"$(window_size "$id")"
        [ "$w" = "$width" ] && { echo "$id"; return 0; }
    done
    return 1
}

# Names of the visible windows, one "id name" a line.
visible_windows() {
    local id
    for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
        echo "$id $(xdotool getwindowname "$id" 2>/dev/null)"
    done
}

# The icon a window hands the desktop: width, height and pixels, as numbers.
window_icon() { xprop -id "$1" -notype 32c _NET_WM_ICON 2>/dev/null | sed -n 's/^_NET_WM_ICON = //p'; }
# The sizes in that list, as "WxH" words: each picture is its width, its height and width x height pixels.
icon_sizes() {
    window_icon "$1" | tr -d ' ' |
        awk -F, '{ i = 1; while (i < NF) { w = $i; h = $(i + 1); printf "%sx%s ", w, h; i += 2 + w * h } }'
}
