# Sourced by the scripts (not run on its own): how many compile jobs they start and how many
# tests that keep a processor busy they run at once.

# vyr_jobs: prints VYR_JOBS when it is set, a whole number from 1 up, and otherwise the number of
# processors. Any other VYR_JOBS is refused with a message (status 2): assign its output
# (jobs="$(vyr_jobs)") so that a script under set -e stops there.
vyr_jobs() {
    if [ -z "${VYR_JOBS:-}" ]; then
        nproc 2>/dev/null || echo 2
        return
    fi
    case "$VYR_JOBS" in
    *[!0-9]* | 0*)
        echo "$0: VYR_JOBS=$VYR_JOBS: give a whole number from 1 up" >&2
        return 2
        ;;
    esac
    echo "$VYR_JOBS"
}
