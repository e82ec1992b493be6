#!/usr/bin/env bash
# The executable players get carries no debug information, and names the file beside it that
# holds it, which must hold it.
#   check-stripped.sh OBJDUMP PROGRAM.exe
set -euo pipefail
objdump=$1 program=$2
debug=$program.debug
name=$(basename "$program")

# sections FILE: the names of FILE's sections, one a line.
sections() {
    "$objdump" -h "$1" | awk '$1 ~ /^[0-9]+$/ {print $2}'
}

shipped=$(sections "$program")
[[ -n $shipped ]] || { echo "FAIL: objdump found no section in $program" >&2; exit 1; }
carried=$(grep '^\.debug_' <<<"$shipped" || true)
if [[ -n $carried ]]; then
    echo "FAIL: $name carries debug information: $(echo $carried)" >&2
    exit 1
fi
# Read whole before grep looks: grep -q leaving early would fail the pipe.
symbols=$("$objdump" -t "$program" | grep -c '^\[ *[0-9]*\]' || true)
if ((symbols > 0)); then
    echo "FAIL: $name carries a symbol table of $symbols entries" >&2
    exit 1
fi
grep -qx '\.gnu_debuglink' <<<"$shipped" ||
    { echo "FAIL: $name does not name a file of its debug information (.gnu_debuglink)" >&2; exit 1; }
texts=$(strings -a "$program")
grep -qxF "$(basename "$debug")" <<<"$texts" ||
    { echo "FAIL: $name does not name $(basename "$debug") as its debug information" >&2; exit 1; }
[[ -f $debug ]] || { echo "FAIL: no $debug beside $name" >&2; exit 1; }
sections "$debug" | grep -qx '\.debug_info' ||
    { echo "FAIL: $debug holds no debug information: $(sections "$debug" | tr '\n' ' ')" >&2; exit 1; }
size=$(stat -c %s "$program")
echo "PASS: $name ($size bytes) carries no debug information; $(basename "$debug") holds it"
