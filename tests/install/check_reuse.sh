#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Rollwright developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs `reuse lint` on the source tree (every file names its copyright and licence, every licence named has its
# text in LICENSES/), then checks that the Debian copyright file the build wrote tells the same: for each file, the
# paragraph that Debian's rules pick names exactly the licences and copyright holders REUSE finds for it.
# Usage: check_reuse.sh SOURCE_DIR DEBIAN_COPYRIGHT
set -uo pipefail

source_dir=$1
debian_copyright=$2

command -v reuse >/dev/null ||
    { echo "SKIP: reuse is not installed (package reuse; scripts/setup.sh installs it)"; exit 77; }
# Debian's reuse runs on the system Python with python3-debian, which reads the copyright file below.
/usr/bin/python3 -c 'import debian.copyright' 2>/dev/null ||
    { echo "FAIL: python3-debian is missing for /usr/bin/python3 (package python3-debian)" >&2; exit 1; }
[ -f "$debian_copyright" ] || { echo "FAIL: no Debian copyright file at $debian_copyright" >&2; exit 1; }

cd "$source_dir" || exit 1
reuse lint || { echo "FAIL: reuse lint" >&2; exit 1; }

reuse spdx | /usr/bin/python3 -c '
import re, sys
from debian.copyright import Copyright

with open(sys.argv[1], encoding="utf-8") as f:
    debian = Copyright(f, strict=True)

def licences(expression):
    return set(re.split(r"\s+(?:AND|OR|WITH)\s+|[()\s]+", expression)) - {""}

# reuse spdx: one block per file, "FileName: ./path", its licences one a line, its copyright in <text>...</text>.
files = {}
for block in sys.stdin.read().split("\n\n"):
    name = re.search(r"^FileName: \./(.*)$", block, re.M)
    if not name:
        continue
    found_licences = set(re.findall(r"^LicenseInfoInFile: (.*)$", block, re.M))
    text = re.search(r"^FileCopyrightText: <text>(.*?)</text>", block, re.M | re.S)
    holders = set()
    for line in (text.group(1) if text else "").splitlines():
        line = re.sub(r"^\s*(SPDX-FileCopyrightText:|Copyright\s*(\([cC]\))?|\u00a9)\s*", "", line).strip()
        if line:
            holders.add(line)
    files[name.group(1)] = (found_licences, holders)

failures = 0
for path, (found_licences, holders) in sorted(files.items()):
    paragraph = debian.find_files_paragraph(path)
    if paragraph is None:
        print(f"FAIL: {path}: no paragraph of the Debian copyright file covers it", file=sys.stderr)
        failures += 1
        continue
    said_licences = licences(paragraph.license.synopsis)
    said_holders = {line.strip() for line in paragraph.copyright.splitlines() if line.strip()}
    # A notice REUSE reads from code, such as a version text, may carry the end of its string literal along.
    holders = {next((said for said in said_holders
                     if holder.startswith(said) and re.fullmatch(r"(\\n|[\s\x22\x27,;)])*", holder[len(said):])),
                    holder)
               for holder in holders}
    if said_licences != found_licences:
        print(f"FAIL: {path}: REUSE finds {sorted(found_licences)},",
              f"the Debian copyright file says {sorted(said_licences)}", file=sys.stderr)
        failures += 1
    if said_holders != holders:
        print(f"FAIL: {path}: REUSE finds copyright {sorted(holders)},",
              f"the Debian copyright file says {sorted(said_holders)}", file=sys.stderr)
        failures += 1
named = {p.license.synopsis for p in debian.all_license_paragraphs()}
for path, (found_licences, _) in files.items():
    for licence in found_licences - named:
        print(f"FAIL: {licence} ({path}) has no License paragraph in the Debian copyright file", file=sys.stderr)
        named.add(licence)
        failures += 1
print(f"Debian copyright file: {len(files)} files checked against REUSE, {failures} disagreement(s)")
sys.exit(1 if failures else 0)
' "$debian_copyright"
