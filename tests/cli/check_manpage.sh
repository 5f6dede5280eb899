#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Rollwright developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual page against the program it describes: every option of `rollwright --help` and of each listed
# command's `--help` appears in the rendered page, with each command's usage line, and man renders the page
# without a warning.
# Usage: check_manpage.sh PROGRAM PAGE.6.gz
set -uo pipefail

program=$1
page=$2
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
# ASCII output, so an option reads the same in the page as in the help.
export LC_ALL=C MANWIDTH=120

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

for tool in man col; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (packages man-db, bsdextrautils)" >&2; exit 1; }
done
[ -s "$page" ] || { echo "FAIL: no manual page at $page" >&2; exit 1; }
gzip -t "$page" || fail "$page is not a whole gzip file"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

man --warnings -l "$page" 2>"$scratch/warnings" | col -b >"$scratch/page.txt"
if [ -s "$scratch/warnings" ]; then
    fail "man warns about the page:"
    cat "$scratch/warnings" >&2
fi
grep -q '^NAME' "$scratch/page.txt" || fail "the page does not render (no NAME section)"
grep -q 'rollwright - character maker' "$scratch/page.txt" || fail "the NAME line does not name rollwright"

# "  -n, --count <N>   How many ..." gives -n and --count.
options_of() {
    sed -n 's/^  \(-[^ ,]*\)\(, \(--[^ ]*\)\)\{0,1\}.*/\1 \3/p'
}

"$program" --help >"$scratch/help.txt" || fail "rollwright --help failed"
commands=$(awk '/^Commands:$/ { listing = 1; next } listing && /^  [a-z]/ { print $1 } listing && /^$/ { exit }' \
    "$scratch/help.txt")
[ -n "$commands" ] || fail "rollwright --help lists no commands"

checked=0
check_help() {
    local what=$1 help=$2
    for option in $(options_of <"$help"); do
        checked=$((checked + 1))
        # A whole option, not a part of a longer one: -s is not found in -style.
        grep -qE -e "(^|[^[:alnum:]-])$option([^[:alnum:]-]|\$)" "$scratch/page.txt" ||
            fail "$option of $what is not in the page"
    done
}
check_help "rollwright" "$scratch/help.txt"
for command in $commands; do
    "$program" "$command" --help >"$scratch/$command.txt" || fail "rollwright $command --help failed"
    usage=$(sed -n 's/^Usage: //p' "$scratch/$command.txt" | head -n 1)
    grep -qF "$usage" "$scratch/page.txt" || fail "the page has no section for \"$usage\""
    check_help "rollwright $command" "$scratch/$command.txt"
done
[ "$checked" -gt 10 ] || fail "only $checked options found in the help texts"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "manual page: $checked options of $(echo $commands | wc -w) commands and the program found, no warnings"
