#!/usr/bin/env bash
# Replays the regression inputs of one libFuzzer target: every *.bin file in FOLDER and in the
# folders below it, each run once by FUZZER (a libFuzzer target given files runs each once and
# stops; it fails at the first input that fails). Says how many inputs it replays, and fails
# without running the target when FOLDER is not there or holds none: a replay of nothing is no
# regression check.
# Usage: scripts/lib/fuzz-replay.sh <fuzzer> <folder>
set -euo pipefail
if [ $# -ne 2 ]; then
    echo "usage: $0 <fuzzer> <folder>" >&2
    exit 2
fi
root="$(cd "$(dirname "$0")/../.." && pwd)"
fuzzer="$1"
folder="${2%/}"
target="$(basename "$fuzzer")"
shown="${folder#"$root"/}"

if [ ! -d "$folder" ]; then
    echo "No $target regression input replayed: $shown is not a folder" >&2
    exit 1
fi
shopt -s globstar nullglob
cases=()
for input in "$folder"/**/*.bin; do
    # A folder whose name ends in .bin is no input (libFuzzer would fuzz into it).
    if [ -f "$input" ]; then cases+=("$input"); fi
done
count=${#cases[@]}
if [ "$count" -eq 0 ]; then
    echo "No $target regression input replayed: none in $shown (*.bin)" >&2
    exit 1
fi
inputs="inputs"
if [ "$count" -eq 1 ]; then inputs="input"; fi
echo "Replaying $count $target regression $inputs from $shown"
"$fuzzer" "${cases[@]}"
echo "Replayed $count $target regression $inputs from $shown: all ran clean"
