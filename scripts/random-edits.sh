#!/usr/bin/env bash
# Runs the whole-editor random-action test longer than the test suite does: every EDID sample
# gets VYR_RANDOM_ACTIONS random user actions (default 400) for each seed from VYR_RANDOM_SEED
# (default 1) on, SEEDS seeds in all, each action followed by the checksum, edid-decode and
# fresh-build checks. The seeds run side by side, one test process per seed, at most JOBS at
# once; each seed prints a line as each sample runs clean, and a last line that says whether it
# ran clean and how long it took. A failure prints its
# seed, count and the actions that led to it; replay one sample with e.g.
#   VYR_RANDOM_SEED=7 VYR_RANDOM_ACTIONS=400 build-test/tests/bin/tst_wholeeditorrandom \
#       randomActions:cta-hdr-del41d9-3.bin
# Usage: scripts/random-edits.sh [seeds] [-j jobs] [--sanitize]
#   seeds       how many seeds to run (default 3)
#   -j jobs     how many seeds run at once (default: VYR_JOBS when set, which also sets the
#               compile jobs of the build; otherwise one per processor)
#   --sanitize  in the AddressSanitizer/UndefinedBehaviorSanitizer build (build-asan)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/lib/jobs.sh"
usage() {
    echo "usage: $0 [seeds] [-j jobs] [--sanitize]" >&2
    exit 2
}
number() {
    case "$1" in
    *[!0-9]* | "" | 0) usage ;;
    esac
}
seeds=3
build_jobs="$(vyr_jobs)"
jobs="$build_jobs"
build="$root/build-test"
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVYR_WERROR=ON)
while (($# > 0)); do
    case "$1" in
    --sanitize)
        build="$root/build-asan"
        # The sanitizer settings and leak suppressions are compiled into the test.
        options=(-DCMAKE_BUILD_TYPE=Debug -DVYR_WERROR=ON -DVYR_SANITIZE=ON)
        ;;
    -j)
        (($# > 1)) || usage
        shift
        number "$1"
        jobs="$1"
        ;;
    -j*)
        jobs="${1#-j}"
        number "$jobs"
        ;;
    *)
        number "$1"
        seeds="$1"
        ;;
    esac
    shift
done
cmake -S "$root" -B "$build" -G Ninja "${options[@]}" >/dev/null
cmake --build "$build" -j "$build_jobs" --target tst_wholeeditorrandom

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export VYR_RANDOM_ACTIONS="${VYR_RANDOM_ACTIONS:-400}"
# The same per-function time limit as the suite's: a long run on a busy machine is not a hang.
export QTEST_FUNCTION_TIMEOUT="${QTEST_FUNCTION_TIMEOUT:-900000}"
first="${VYR_RANDOM_SEED:-1}"
last=$((first + seeds - 1))
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT
test="$build/tests/bin/tst_wholeeditorrandom"
samples="$("$test" -datatags 2>/dev/null | grep -cE ' (randomActions|filledAtBlockEnds) ' || true)"
echo "== seeds $first-$last, $VYR_RANDOM_ACTIONS actions per sample over $samples samples," \
    "$jobs at once"

# One seed in a process of its own; its output goes to its log, a line for each sample it has
# run clean to the terminal (VYR_RANDOM_PROGRESS), its verdict to its result file.
run_seed() {
    local seed="$1" start="$SECONDS" verdict=clean line done=0 code
    : >"$logs/$seed.log"
    {
        code=0
        VYR_RANDOM_PROGRESS=1 VYR_RANDOM_SEED="$seed" "$test" -silent 2>&1 || code=$?
        echo "$code" >"$logs/$seed.exit"
    } | while IFS= read -r line; do
        case "$line" in
        "vyr-random-progress: "*)
            done=$((done + 1))
            echo "== seed $seed: $done/$samples samples clean in $((SECONDS - start)) s" \
                "(${line#vyr-random-progress: })"
            ;;
        *) printf '%s\n' "$line" >>"$logs/$seed.log" ;;
        esac
    done
    read -r code <"$logs/$seed.exit" || code=1
    [[ "$code" = 0 ]] || verdict=FAILED
    echo "$verdict $((SECONDS - start))" >"$logs/$seed.result"
    echo "== seed $seed: $verdict in $((SECONDS - start)) s"
}

running=0
for ((seed = first; seed <= last; ++seed)); do
    if ((running >= jobs)); then
        wait -n || true
        running=$((running - 1))
    fi
    run_seed "$seed" &
    running=$((running + 1))
done
wait || true

status=0
echo "== summary"
for ((seed = first; seed <= last; ++seed)); do
    read -r verdict seconds <"$logs/$seed.result" || { verdict=FAILED seconds=?; }
    echo "seed $seed: $verdict in $seconds s"
    if [[ "$verdict" != clean ]]; then
        status=1
        echo "---- seed $seed"
        cat "$logs/$seed.log"
    fi
done
exit "$status"
