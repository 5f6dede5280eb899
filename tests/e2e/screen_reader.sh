#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Rollwright developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program on a private X server and a private D-Bus session with the desktop's accessibility bus, as a
# screen reader would find it, and runs screen_reader.py against it.
#
# Usage: screen_reader.sh PATH_TO_ROLLWRIGHT
set -uo pipefail

program=${1:?usage: screen_reader.sh PATH_TO_ROLLWRIGHT}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
require_tools screen-reader Xvfb:xvfb dbus-run-session:dbus-daemon /usr/libexec/at-spi-bus-launcher:at-spi2-core
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
    { echo "screen-reader: FAIL: missing pyatspi (package python3-pyatspi for /usr/bin/python3)" >&2; exit 1; }
program=$(absolute_program screen-reader "$program") || exit 1

scratch=$(mktemp -d)
xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$scratch"' EXIT
source "$here/../../scripts/private-xvfb.sh"
start_private_xvfb 350 450 "$scratch" || { echo "screen-reader: FAIL: no Xvfb" >&2; exit 1; }
mkdir -p "$scratch/home" "$scratch/runtime" "$scratch/work"
chmod 700 "$scratch/runtime"

# Inside the session: the accessibility bus, then the program with Qt's bridge on, then the reader.
HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime" dbus-run-session -- bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    launcher=$!
    sleep 0.5
    cd "$3" || exit 1
    QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$1" &
    app=$!
    /usr/bin/python3 -B "$2"
    status=$?
    kill "$app" "$launcher" 2>/dev/null
    wait 2>/dev/null
    exit $status
' screen-reader "$program" "$here/screen_reader.py" "$scratch/work"
status=$?
[ $status -eq 0 ] && echo "screen-reader: PASS"
exit $status
