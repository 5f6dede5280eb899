#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Rollwright developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Character sheets into one PDF: sheets per second through the PDF command against Qt's PDF writer alone, taking
# turns run by run, and the peak memory of 100 against 10,000 sheets, each count in a process of its own. Needs no
# display. Usage: bash bench/pdf.sh [RUNS] (default 5)
set -euo pipefail

runs=${1:-5}

source "$(dirname "${BASH_SOURCE[0]}")/pdf_common.sh"

# RESULT mode count wall_ms cpu_ms peak_kib
results=()
for ((run = 0; run < runs; run++)); do
    for mode in files writer; do
        line=$("$bench" "$mode" 1000 | grep '^RESULT')
        echo "$line"
        results+=("$line")
    done
done
for count in 100 10000; do
    for mode in files writer; do
        line=$("$bench" "$mode" "$count" | grep '^RESULT')
        echo "$line"
        results+=("$line")
    done
done

echo
echo "== Summary ($machine; load at the end:$(uptime | sed 's/.*load average://'))"
printf '%s\n' "${results[@]}" | awk '
    function median(list, n,    i, j, t) {
        for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (list[j] < list[i]) { t = list[i]; list[i] = list[j]; list[j] = t }
        return n % 2 ? list[(n + 1) / 2] : (list[n / 2] + list[n / 2 + 1]) / 2
    }
    $3 == 1000 { n[$2]++; wall[$2, n[$2]] = $4; cpu[$2, n[$2]] = $5 }
    $3 == 100 || $3 == 10000 { peak[$2, $3] = $6 }
    END {
        print "| What | PDF command | Qt PDF writer alone |"
        print "|---|---|---|"
        for (mode in n) {
            for (i = 1; i <= n[mode]; i++) { w[i] = wall[mode, i]; c[i] = cpu[mode, i] }
            rate[mode] = 1000 / (median(w, n[mode]) / 1000)
            cpurate[mode] = 1000 / (median(c, n[mode]) / 1000)
        }
        printf "| Sheets per second, 1,000 into one PDF (median of %d, wall clock) | %.0f | %.0f |\n", n["files"], rate["files"], rate["writer"]
        printf "| Sheets per second of CPU time | %.0f | %.0f |\n", cpurate["files"], cpurate["writer"]
        printf "| Peak resident memory, 100 sheets | %.1f MiB | %.1f MiB |\n", peak["files", 100] / 1024, peak["writer", 100] / 1024
        printf "| Peak resident memory, 10,000 sheets | %.1f MiB | %.1f MiB |\n", peak["files", 10000] / 1024, peak["writer", 10000] / 1024
        printf "| 10,000 / 100 | %.3f | %.3f |\n", peak["files", 10000] / peak["files", 100], peak["writer", 10000] / peak["writer", 100]
    }'
