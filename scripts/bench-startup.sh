#!/usr/bin/env bash
# Builds the start-up benchmark in a release build and prints how long vyrpell takes to its
# main window with both plug-ins loaded, against a bare Qt main window on the same X server,
# and the ratio of the two (target at most 1.5). Runs on the X server of DISPLAY, or on a
# private Xvfb server of 1280x1024 (cmake/vyrxvfb.sh) when DISPLAY is not set. With
# --largest-machines it prints instead the program's start-up on the simulated driver's demo
# machine and on the largest machines a machine file may describe.
# Usage: scripts/bench-startup.sh [--largest-machines] [runs, default 9]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/lib/jobs.sh"
jobs="$(vyr_jobs)"
build="$root/build-bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$jobs" --target bench_startup
if [ -n "${DISPLAY:-}" ]; then
    exec "$build/tests/bin/bench_startup" "$@"
fi
exec bash "$root/cmake/vyrxvfb.sh" 1280x1024 "$build/tests/bin/bench_startup" "$@"
