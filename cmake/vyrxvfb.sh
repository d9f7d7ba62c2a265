#!/usr/bin/env bash
# Runs a command under a private Xvfb server whose one screen has the given size, and answers
# the command's exit status. Usage: vyrxvfb.sh <width>x<height> <command> [arguments...]
#
# The server picks a free display number itself (-displayfd) and takes it with its lock file, so
# any number of these start at once, beside the servers of other builds, without probing for a
# free number. A server that has not said its number within 20 seconds ends the run with the
# reason; the server goes when the command ends, or when the run is stopped.
set -u
if [ $# -lt 2 ] || ! [[ $1 =~ ^[1-9][0-9]*x[1-9][0-9]*$ ]]; then
    echo "usage: vyrxvfb.sh <width>x<height> <command> [arguments...]" >&2
    exit 2
fi
size=$1
shift
work=$(mktemp -d "${TMPDIR:-/tmp}/vyrxvfb.XXXXXX") || exit 1
server=""
finish() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
    fi
    rm -rf "$work"
}
trap finish EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
mkfifo "$work/display" || exit 1
# RANDR: the tests of the display model read the screen's outputs through it.
Xvfb -displayfd 3 -screen 0 "${size}x24" +extension RANDR -nolisten tcp \
    3>"$work/display" 2>"$work/server.log" &
server=$!
display=""
read -r -t 20 display <"$work/display"
if ! [[ $display =~ ^[0-9]+$ ]]; then
    echo "vyrxvfb.sh: Xvfb did not start (no display number within 20 seconds); its output:" >&2
    cat "$work/server.log" >&2
    exit 1
fi
DISPLAY=":$display" "$@"
