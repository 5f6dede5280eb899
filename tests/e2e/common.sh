# SPDX-FileCopyrightText: 2026 The Rollwright developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the end-to-end scripts: the checks each makes before it starts anything, and the ways they find the
# program's windows on the X server.

# A missing tool or program fails the test, never skips it, so a machine without them cannot pass by doing nothing.

# require_tools TEST COMMAND:PACKAGE...
require_tools() {
    local test=$1 tool missing=()
    shift
    for tool in "$@"; do
        command -v "${tool%%:*}" >/dev/null || missing+=("${tool%%:*} (package ${tool##*:})")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "$test: FAIL: missing tools: ${missing[*]}; install them (scripts/setup.sh lists them)" >&2
    exit 1
}

# absolute_program TEST PATH: prints the program's absolute path.
absolute_program() {
    [ -x "$2" ] || { echo "$1: FAIL: no program at $2" >&2; exit 1; }
    realpath "$2"
}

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

# The icon a window hands the desktop: width, height and pixels, as numbers.
window_icon() { xprop -id "$1" -notype 32c _NET_WM_ICON 2>/dev/null | sed -n 's/^_NET_WM_ICON = //p'; }
# The sizes in that list, as "WxH" words: each picture is its width, its height and width x height pixels.
icon_sizes() {
    window_icon "$1" | tr -d ' ' |
        awk -F, '{ i = 1; while (i < NF) { w = $i; h = $(i + 1); printf "%sx%s ", w, h; i += 2 + w * h } }'
}
