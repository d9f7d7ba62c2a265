#!/usr/bin/env bash
# Builds the row walk (tst_rowwalk) in a release build and times each of its tests as CTest runs
# them (a test walks one part or a group of parts), one after the other: per test the seconds on
# the clock and of the processors (the test and the edid-decode runs it starts), then the totals,
# which are what the walk costs a test run.
# Usage: scripts/bench-rowwalk.sh [build folder]
#   build folder  an existing build to use as it is configured (e.g. build-asan for the sanitizer
#                 build); by default build-bench, configured as a release build
#   VYR_BENCH_CPUS=0,1  runs the parts on these processors only (taskset), as on a two-core machine
#   VYR_BENCH_LOGS=dir  keeps each part's output there (<part>.log), with its closing counts
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/lib/jobs.sh"
jobs="$(vyr_jobs)"
build="${1:-$root/build-bench}"
if [ $# -eq 0 ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" -j "$jobs" --target tst_rowwalk
# Every part, as CTest passes them to each test (VYR_ROWWALK_PARTS), and the parts of each test
# (VYR_ROWWALK_PART: one part, or a group separated by commas).
json="$(cd "$build" && ctest --show-only=json-v1 -R '^tst_rowwalk')"
parts="$(grep -o 'VYR_ROWWALK_PARTS=[^"]*' <<<"$json" | sort -u | cut -d= -f2)"
runs="$(grep -o 'VYR_ROWWALK_PART=[^"]*' <<<"$json" | cut -d= -f2)"
if [ -z "$parts" ] || [ -z "$runs" ]; then
    echo "no tst_rowwalk parts in $build (is it configured with tests?)" >&2
    exit 1
fi
pin=()
if [ -n "${VYR_BENCH_CPUS:-}" ]; then
    pin=(taskset -c "$VYR_BENCH_CPUS")
fi
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if [ -n "${VYR_BENCH_LOGS:-}" ]; then
    mkdir -p "$VYR_BENCH_LOGS"
fi
printf '%-44s %8s %8s %s\n' parts clock cpu result
total_clock=0
total_cpu=0
for run in $runs; do
    TIMEFORMAT='%R %U %S'
    times="$({ time env QT_QPA_PLATFORM=offscreen VYR_ROWWALK_PART="$run" \
        VYR_ROWWALK_PARTS="$parts" ${pin[@]+"${pin[@]}"} "$build/tests/bin/tst_rowwalk" >"$log" 2>&1; } \
        2>&1)" || true
    read -r clock user sys <<<"$times"
    cpu="$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.1f", u + s }')"
    result="$(grep -E '^Totals:' "$log" | cut -d, -f1-2 || true)"
    printf '%-44s %8.1f %8s %s\n' "$run" "$clock" "$cpu" "${result:-no totals (crashed?)}"
    if [ -n "${VYR_BENCH_LOGS:-}" ]; then
        cp "$log" "$VYR_BENCH_LOGS/${run//,/+}.log"
    fi
    total_clock="$(awk -v a="$total_clock" -v b="$clock" 'BEGIN { print a + b }')"
    total_cpu="$(awk -v a="$total_cpu" -v b="$cpu" 'BEGIN { print a + b }')"
done
printf '%-44s %8.1f %8.1f\n' total "$total_clock" "$total_cpu"
