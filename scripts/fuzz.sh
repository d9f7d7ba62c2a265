#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in their own build folder and runs them:
# vyr_fuzz_edidimage over whole EDID images (seeded with the EDID samples), then
# vyr_fuzz_edidfiles over the four EDID file readers (seeded with the golden files and the
# samples).
# Usage: scripts/fuzz.sh [--ci] [extra libFuzzer options...]
#   --ci  a short bounded run of each target (60 s and 30 s, side by side when two processors
#         or more may be used: VYR_JOBS below)
#   after its run each target replays the inputs kept for it in tests/data/fuzz-regressions/
#   (edidimage/, edidfiles/; scripts/lib/fuzz-replay.sh), says how many it replays, and fails
#   when one fails or none is there
#   without --ci each run lasts VYR_FUZZ_SECONDS seconds (default 1800); findings are
#   written to build-fuzz/findings/.
# Environment: VYR_FUZZ_BUILD (build folder, default build-fuzz), VYR_FUZZ_JOBS (parallel
# fuzzing processes, libFuzzer's fork mode), VYR_JOBS (how many processors the build and the
# --ci runs use; default: all of them).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/lib/jobs.sh"
ci=0
if [ "${1:-}" = "--ci" ]; then ci=1; shift; fi

"$root/scripts/deps.sh"

build="${VYR_FUZZ_BUILD:-$root/build-fuzz}"
jobs="$(vyr_jobs)"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVYR_FUZZ=ON -DVYR_BUILD_TESTS=ON -DVYR_WERROR=OFF -DVYR_SANITIZE=OFF
cmake --build "$build" -j "$jobs" --target vyr_fuzz_edidimage vyr_fuzz_edidfiles

findings="$build/findings"
mkdir -p "$findings"
samples="$root/tests/data/edid-samples"
regressions="$root/tests/data/fuzz-regressions"

# A small quarantine and no malloc fill keep the many short-lived Qt containers cheap.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:malloc_fill_byte=0:max_malloc_fill_size=0:quarantine_size_mb=16}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# run <target> <CI seconds> <max input length> <regression folder> <seed folders...>
run() {
    local target="$1" ci_seconds="$2" max_len="$3" replay="$4"
    shift 4
    local fuzzer="$build/fuzz/$target"
    local corpus="$build/corpus-$target"
    mkdir -p "$corpus"
    local common=(-max_len="$max_len" -artifact_prefix="$findings/$target-" -print_final_stats=1)
    if [ "$ci" = 1 ]; then
        "$fuzzer" "${common[@]}" -max_total_time="$ci_seconds" -timeout=10 "${extra[@]}" \
            "$corpus" "$@"
    else
        local parallel=()
        if [ -n "${VYR_FUZZ_JOBS:-}" ]; then parallel=(-fork="$VYR_FUZZ_JOBS"); fi
        "$fuzzer" "${common[@]}" -max_total_time="${VYR_FUZZ_SECONDS:-1800}" -timeout=10 \
            "${parallel[@]}" "${extra[@]}" "$corpus" "$@"
    fi

    # Every kept input must run clean.
    "$root/scripts/lib/fuzz-replay.sh" "$fuzzer" "$replay"
}

extra=("$@")
image=(vyr_fuzz_edidimage 60 1024 "$regressions/edidimage" "$samples")
files=(vyr_fuzz_edidfiles 30 8192 "$regressions/edidfiles" "$root/tests/data/edidfiles" "$samples")
if [ "$ci" = 1 ] && [ "$jobs" -ge 2 ]; then
    # The two short runs side by side, a processor each: each target fuzzes as long as it would
    # alone, and the whole takes the time of the longer run. Each one's output follows when
    # both have ended.
    run "${image[@]}" >"$build/ci-${image[0]}.log" 2>&1 &
    first=$!
    run "${files[@]}" >"$build/ci-${files[0]}.log" 2>&1 &
    second=$!
    status=0
    wait "$first" || status=1
    wait "$second" || status=1
    cat "$build/ci-${image[0]}.log" "$build/ci-${files[0]}.log"
    exit "$status"
fi
run "${image[@]}"
run "${files[@]}"
