# SPDX-FileCopyrightText: 2026 The Rollwright developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the end-to-end test and the start-up benchmark: starts an Xvfb of their own.
#
# start_private_xvfb FIRST LAST SCRATCH: tries display numbers FIRST..LAST-1. Numbers in use are skipped, and a
# server that cannot bind its socket (another one won the number meanwhile) ends at once, so the next number is
# tried. Xvfb reports on -displayfd once it accepts clients; -noreset keeps it from resetting whenever its last
# client leaves, which would refuse the next client for a moment. On success it exports DISPLAY and sets
# xvfb_pid; otherwise it prints Xvfb's log and returns 1. XVFB_SCREEN (default 1024x768x24) and XVFB_DPI (default
# 96) give a larger or denser screen.
start_private_xvfb() {
    local first=$1 last=$2 scratch=$3 number tries
    for ((number = first; number < last; number++)); do
        [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] && continue
        : >"$scratch/display"
        Xvfb ":$number" -displayfd 3 -noreset -screen 0 "${XVFB_SCREEN:-1024x768x24}" \
            -dpi "${XVFB_DPI:-96}" -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
        xvfb_pid=$!
        for ((tries = 0; tries < 200; tries++)); do
            if [ -s "$scratch/display" ]; then
                DISPLAY=":$number"
                export DISPLAY
                return 0
            fi
            kill -0 "$xvfb_pid" 2>/dev/null || break
            sleep 0.05
        done
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
        xvfb_pid=""
    done
    cat "$scratch/xvfb.log" >&2
    return 1
}
