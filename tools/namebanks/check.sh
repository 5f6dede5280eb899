#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Rollwright developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Re-runs the generator into a temporary file and compares it with the committed name list.
# Exit status 0 when they are identical; otherwise the difference is shown.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
committed="$here/../../src/names/data/names.txt"
if [ ! -d "$here/node_modules" ]; then
    (cd "$here" && npm ci --no-audit --no-fund)
fi
fresh=$(mktemp)
trap 'rm -f "$fresh"' EXIT
node "$here/generate.mjs" "$fresh"
if diff -u "$committed" "$fresh"; then
    echo "names.txt matches the generator's output"
else
    echo "names.txt differs from the generator's output" >&2
    exit 1
fi
