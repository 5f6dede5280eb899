# SPDX-FileCopyrightText: 2026 The Rollwright developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What bench/pdf.sh and bench/pdf_shapes.sh share, sourced by both: installs what is missing, builds bench_pdf in
# build-bench ($bench) and prints the machine ($machine) and its load before the runs.

source "$(dirname "${BASH_SOURCE[0]}")/../scripts/setup.sh"
install_missing_packages libbenchmark-dev libxcb1-dev libxcb-xtest0-dev

build="$ROOT/build-bench"
cmake -S "$ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROLLWRIGHT_BUILD_BENCH=ON \
    -DROLLWRIGHT_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --parallel 2 --target bench_pdf >/dev/null
bench="$build/bench/bench_pdf"

machine="$(lscpu | sed -n 's/^Model name: *//p' | head -1), $(nproc) cores"
echo "== $machine; load before the runs:$(uptime | sed 's/.*load average://')"
