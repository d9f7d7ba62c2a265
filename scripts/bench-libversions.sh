#!/usr/bin/env bash
# Builds the benchmark of the driver-library version scan ("Lib Version Info") in a release
# build and prints how long the scan takes on growing files: markers that each reach one
# bracket at the end, markers spread through binary bytes, and a file without markers. The
# time per MiB stays flat when the scan is linear in the file's size.
# Usage: scripts/bench-libversions.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/lib/jobs.sh"
jobs="$(vyr_jobs)"
build="$root/build-bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$jobs" --target bench_libversions
exec env QT_QPA_PLATFORM=offscreen "$build/tests/bin/bench_libversions"
