#!/usr/bin/env bash
# Configures and builds one build folder.
# Usage: scripts/build.sh <build-dir> [extra cmake options...]
# VYR_JOBS: how many compile jobs run at once (default: one per processor).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/lib/jobs.sh"
build="$1"; shift
jobs="$(vyr_jobs)"
cmake -S "$root" -B "$build" -G Ninja "$@"
cmake --build "$build" -j "$jobs"
