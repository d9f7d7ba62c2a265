#!/usr/bin/env bash
# Installs what is missing, builds vyrpell and starts it on the built-in demo machine.
# Only what the program needs is built (no tests), so a first start stays quick;
# scripts/test.sh builds the tests in a folder of its own.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVYR_BUILD_TESTS=OFF
# The simulated driver's settings file, copied beside the program by the build.
export VYR_DRIVER_SETTINGS="${VYR_DRIVER_SETTINGS:-$root/build/bin/vyrpcsdb}"
# vyrpell is an X11 program: without an X server to talk to, Qt aborts it at start-up.
case "${QT_QPA_PLATFORM:-xcb}" in
xcb*)
    if ! xset q >/dev/null 2>&1; then
        if [ -z "${DISPLAY:-}" ]; then
            why="DISPLAY is not set"
        else
            why="no X server answers on DISPLAY=$DISPLAY"
        fi
        echo "scripts/run.sh: vyrpell is built ($root/build/bin/vyrpell) but needs an X server: $why." >&2
        echo "Start it from a desktop session, or set DISPLAY to a running X server (Xvfb :1 & DISPLAY=:1 scripts/run.sh)." >&2
        exit 1
    fi
    ;;
esac
exec "$root/build/bin/vyrpell" "$@"
