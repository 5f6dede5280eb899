#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Rollwright developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package with CPack and runs Debian's package checker on it. Any error (E:) or warning (W:)
# fails; informational (I:) and pedantic (P:) notes are printed and allowed.
# Usage: check_lintian.sh CPACK BUILD_DIR
set -uo pipefail

cpack_command=$1
build_dir=$2

# Exit code 77 tells CTest the test was skipped, not passed.
command -v lintian >/dev/null ||
    { echo "SKIP: lintian is not installed (package lintian; scripts/setup.sh installs it)"; exit 77; }
for tool in dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (package dpkg-dev)" >&2; exit 1; }
done


scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

if ! "$cpack_command" --config "$build_dir/CPackConfig.cmake" -G DEB -B "$scratch" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log" >&2
    echo "FAIL: cpack -G DEB failed" >&2
    exit 1
fi
shopt -s nullglob
packages=("$scratch"/rollwright_*.deb)
[ ${#packages[@]} -eq 1 ] || { echo "FAIL: expected one rollwright_*.deb, found ${#packages[@]}" >&2; exit 1; }

lintian --display-info --pedantic --no-tag-display-limit "${packages[0]}" \
    >"$scratch/lintian.txt" 2>"$scratch/lintian.err"
status=$?
echo "lintian $(basename "${packages[0]}"):"
cat "$scratch/lintian.txt"
# lintian itself failing (a bad package file, a missing helper) must not read as a clean package.
if [ $status -ne 0 ] && ! grep -q '^E: ' "$scratch/lintian.txt"; then
    cat "$scratch/lintian.err" >&2
    echo "FAIL: lintian exited with $status" >&2
    exit 1
fi

failing=$(grep -E '^[EW]: ' "$scratch/lintian.txt")
if [ -n "$failing" ]; then
    echo "FAIL: lintian reports errors or warnings:" >&2
    echo "$failing" >&2
    exit 1
fi
echo "lintian: no errors, no warnings"
