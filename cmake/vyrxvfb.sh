#!/usr/bin/env bash
# Runs a command under a private Xvfb server whose one screen has the given size, and answers
# the command's exit status. Usage: vyrxvfb.sh <width>x<height> <command> [arguments...]
#
# The server picks a free display number itself (-displayfd) and takes it with its lock file, so
# any number of these start at once, beside the servers of other builds, without probing for a
# free number. The run waits until the server has said its number, however long a loaded machine
# takes to start it; a server that ends first ends the run with the reason (CTest's time-out ends
# one that hangs). The server goes when the command ends, or when the run is stopped.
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
# Ends once the server has said its number, or has ended (the end of the FIFO, its only writer).
read -r display <"$work/display"
if ! [[ $display =~ ^[0-9]+$ ]]; then
    echo "vyrxvfb.sh: Xvfb did not start (it ended without a display number); its output:" >&2
    cat "$work/server.log" >&2
    exit 1
fi
DISPLAY=":$display" "$@"
