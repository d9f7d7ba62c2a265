#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs the whole test
# suite headless. Usage: scripts/test.sh [--sanitize]
#   --sanitize  a separate build with AddressSanitizer and UndefinedBehaviorSanitizer
# VYR_JOBS: how many processors the build and the tests use (default: all of them).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/lib/jobs.sh"
jobs="$(vyr_jobs)"
"$root/scripts/deps.sh"

build="$root/build-test"
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVYR_WERROR=ON)
if [ "${1:-}" = "--sanitize" ]; then
    build="$root/build-asan"
    options=(-DCMAKE_BUILD_TYPE=Debug -DVYR_WERROR=ON -DVYR_SANITIZE=ON)
fi

"$root/scripts/build.sh" "$build" "${options[@]}"
cd "$build"
# One "cpu" slot per processor used: no more tests that keep a processor busy run at once than
# that. Those that mostly wait (vyr_qtest_waits()) take no slot; -j leaves room for up to eight of
# them beside the others.
printf '{"version": {"major": 1, "minor": 0}, "local": [{"cpu": [{"id": "all", "slots": %d}]}]}\n' \
    "$jobs" >"$build/processors.json"
ctest --output-on-failure --resource-spec-file "$build/processors.json" -j "$((jobs + 8))"
