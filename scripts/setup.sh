# SPDX-FileCopyrightText: 2026 The Rollwright developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by run.sh and test.sh: installs the Debian packages that are missing, then configures and builds.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${ROLLWRIGHT_BUILD_DIR:-$ROOT/build}"

# Everything the build, the tests and the look need on a fresh Debian 12.
PACKAGES=(
    cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libgl-dev
    libqt6svg6
    fonts-wine fonts-liberation2
    xvfb xauth xdotool xclip x11-utils imagemagick
    dbus-daemon at-spi2-core python3-pyatspi
    qt6-wayland libwayland-dev weston
    desktop-file-utils appstream dpkg-dev file
    lintian reuse devscripts
    python3 help2man groff-base man-db
    fonts-dejavu-core poppler-utils qpdf jq
)

# install_missing_packages [EXTRA_PACKAGE...]: the packages above and any extra ones a benchmark or check needs.
install_missing_packages() {
    local missing=()
    for package in "${PACKAGES[@]}" "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing missing packages: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
    cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$BUILD_DIR" --parallel "$(nproc)"
}
