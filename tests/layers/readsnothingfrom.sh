#!/usr/bin/env bash
# Fails when the compiler read any file of a forbidden folder while it built the objects of a
# target, however the include that reached it was spelled ("../items/x.h" from the frame's own
# folder, "frame/../items/x.h" through the frame's include root, a macro). The files read are
# those Ninja's dependency log records for the objects; each is resolved to its real path. The
# compiler records a name with "x/../" taken out by text, so a climb through a linked folder
# (an include root) is recorded under a name that does not exist: such a name fails too.
# Usage: readsnothingfrom.sh <ninja> <build folder> <object folder of the target> <forbidden folder>
set -euo pipefail
ninja=$1 build=$2 objects=$3 forbidden=$(readlink -f "$4")

cd "$build"
listing=$("$ninja" -t deps | awk -v dir="$objects/" '
    /^[^ \t]/ { keep = index($0, dir) == 1; object = $1; sub(/:$/, "", object); next }
    keep && NF { print object " " $1 }')
if [ -z "$listing" ]; then
    echo "no objects of $objects in the dependency log: build the target first" >&2
    exit 2
fi
found=0
while read -r object file; do
    if [ ! -e "$file" ]; then
        echo "$object read $file, a name that does not exist: an include climbed through a link"
        found=1
        continue
    fi
    real=$(readlink -f "$file")
    case "$real" in
    "$forbidden"/*)
        echo "$object read $file ($real)"
        found=1
        ;;
    esac
done <<<"$listing"
if [ "$found" -ne 0 ]; then
    echo "the objects of $objects read files of $forbidden, a layer above" >&2
    exit 1
fi
echo "no object of $objects read a file of $forbidden"
