#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Rollwright developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Asks Debian's hardening-check whether the built program has the protections Debian builds with: position
# independence, a stack protector, checked libc calls, read-only relocations bound at start-up, stack clash probes
# and control-flow protection. Three of its answers rest on traces that a program may lack through no fault of its
# build; where hardening-check cannot see the trace, the program's debug information must show the protection
# was compiled in, and why the trace is missing.
# Usage: check_hardening.sh PROGRAM FORTIFIED
#   FORTIFIED is "yes" for an optimised build without sanitizers, the only kind that checks libc calls.
set -uo pipefail

program=$1
fortified=$2

command -v hardening-check >/dev/null ||
    { echo "SKIP: hardening-check is not installed (package devscripts; scripts/setup.sh installs it)"; exit 77; }
for tool in readelf gcc; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (packages binutils, gcc)" >&2; exit 1; }
done
[ -x "$program" ] || { echo "FAIL: no program at $program" >&2; exit 1; }

report=$(hardening-check "$program")
echo "$report"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
says() { grep -qxF " $1: $2" <<<"$report"; }

# The options each of the program's own compilation units was built with, as gcc records them
# (-grecord-gcc-switches is its default); units compiled elsewhere, such as a sanitizer's start-up code, are left
# out by their compilation folder.
build_dir=$(dirname "$(realpath "$program")")
producers=$(readelf --debug-dump=info "$program" 2>/dev/null | awk -v build_dir="$build_dir" '
    function value(line) { sub(/^[^:]*: (\([^)]*\): )?/, "", line); return line }
    function flush() { if (producer != "" && index(comp_dir, build_dir) == 1) print producer; producer = comp_dir = "" }
    /DW_TAG_compile_unit/ { flush() }
    /DW_AT_producer/ && producer == "" { producer = value($0) }
    /DW_AT_comp_dir/ && comp_dir == "" { comp_dir = value($0) }
    END { flush() }')
[ -n "$producers" ] || fail "the program has no debug information of its own to read its compiler options from"
compiled_with() {
    local without
    without=$(grep -vc -- " $1\( \|$\)" <<<"$producers")
    [ -n "$producers" ] && [ "$without" -eq 0 ]
}

says "Position Independent Executable" yes || fail "not a position-independent executable"
says "Stack protected" yes || fail "no stack protector"
says "Read-only relocations" yes || fail "relocations are not read-only (-z relro)"
says "Immediate binding" yes || fail "symbols are not bound at start-up (-z now)"

if [ "$fortified" = yes ]; then
    # hardening-check counts calls to glibc's checked functions (__memcpy_chk and the like). The compiler emits
    # them only where it knows the destination's size; where it never does, the program calls plain memcpy
    # through glibc's checking wrappers, which its line table then names.
    if grep -qE '^ Fortify Source functions: yes( |$)' <<<"$report"; then
        :
    elif says "Fortify Source functions" "no, only unprotected functions found!" &&
        grep -q 'string_fortified\.h' <<<"$(readelf --debug-dump=line "$program" 2>/dev/null)"; then
        echo "Fortify Source functions: compiled in (the program's code includes glibc's checking wrappers from" \
            "string_fortified.h), but no call has a destination size known at compile time, so none became checked"
    else
        fail "libc calls are not fortified (-D_FORTIFY_SOURCE=2)"
    fi
else
    echo "Fortify Source functions: not checked, this build type does not fortify"
fi

# Stack clash probes are emitted only in functions with frames larger than a page, or with alloca.
if says "Stack clash protection" yes; then
    :
elif says "Stack clash protection" "unknown, no -fstack-clash-protection instructions found" &&
    compiled_with -fstack-clash-protection; then
    echo "Stack clash protection: every one of the program's own compilation units was built with" \
        "-fstack-clash-protection; no function has a frame large enough to need a probe"
else
    fail "not built with -fstack-clash-protection"
fi

# The linker marks a program as fit for control-flow protection only when every object it links is marked, the
# C library's start files included.
start_files_marked=yes
for start_file in Scrt1.o crti.o crtn.o; do
    grep -q 'x86 feature: IBT, SHSTK' <<<"$(readelf -n "$(gcc -print-file-name=$start_file)" 2>/dev/null)" ||
        start_files_marked=no
done
if says "Control flow integrity" yes; then
    :
elif [ "$start_files_marked" = no ] && compiled_with -fcf-protection=full; then
    echo "Control flow integrity: every one of the program's own compilation units was built with" \
        "-fcf-protection=full, but this system's C library start files (Scrt1.o, crti.o, crtn.o) are not marked" \
        "for it, so no program linked here is"
else
    fail "not built with control-flow protection (-fcf-protection)"
fi

[ "$failures" -eq 0 ] || exit 1
echo "hardening: every check passed"
