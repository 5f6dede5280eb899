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

source "$here/common.sh"
e2e_begin screen-reader
require_tools Xvfb:xvfb dbus-run-session:dbus-daemon /usr/libexec/at-spi-bus-launcher:at-spi2-core
require_pyatspi
program=$(absolute_program "$program") || exit 1

source "$here/../../scripts/private-xvfb.sh"
start_private_xvfb 350 450 "$scratch" || fail "Xvfb did not start on any display from :350 to :449"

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
