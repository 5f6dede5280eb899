# SPDX-FileCopyrightText: 2026 The Rollwright developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the package checks: build_package CPACK BUILD_DIR makes the Debian package with CPack in a scratch
# folder that goes when the check ends, and sets deb to its path; any failure ends the check.

build_package() {
    local cpack_command=$1 build_dir=$2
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
    local packages=("$scratch"/rollwright_*.deb)
    [ ${#packages[@]} -eq 1 ] || { echo "FAIL: expected one rollwright_*.deb, found ${#packages[@]}" >&2; exit 1; }
    deb=${packages[0]}
}
