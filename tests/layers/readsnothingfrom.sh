#!/usr/bin/env bash
# Fails when the compiler read any file of a forbidden folder while it built the objects of some
# targets, however the include that reached it was spelled ("../items/x.h" from the frame's own
# folder, "frame/../items/x.h" through the frame's include root, a macro).
#
# The targets are built first, so the dependency log read next is that of today's sources. The
# files read are those Ninja's dependency log records for the objects; each is resolved to its
# real path. The compiler records a name with "x/../" taken out by text, so a climb through a
# linked folder (an include root) is recorded under a name that does not exist: such a name
# fails too. An object that read such a file is preprocessed once more with the include tree
# shown (-H), which names the file that holds the include and its line: a unity object's name
# says nothing about which of its sources that was.
#
# Usage: readsnothingfrom.sh <ninja> <build folder> <forbidden folder> <object list> <target>...
# <object list> holds the targets' objects, one a line, as CMake wrote them at generate time.
set -Eeuo pipefail
# A step that fails says which, rather than ending the check without a word.
trap 'echo "${0##*/}: line $LINENO failed: $BASH_COMMAND" >&2' ERR
ninja=$1 build=$2 forbidden=$(readlink -f "$3") list=$4
shift 4

cd "$build"
# An object that does not compile (an item header named through the include path is not found)
# fails the check with the compiler's message; the objects that did compile are still read.
failed=0
if ! output=$("$ninja" -k 0 "$@" 2>&1); then
    printf '%s\n' "$output"
    echo "the objects of $* do not build: the compiler's message above names the file" >&2
    failed=1
fi

objects=()
while read -r object; do
    if [ -n "$object" ]; then
        objects+=("${object#"$build"/}")
    fi
done <"$list"
if [ "${#objects[@]}" -eq 0 ]; then
    echo "$list names no object of $*" >&2
    exit 2
fi
listing=$("$ninja" -t deps "${objects[@]}" | awk '
    /^[^ \t]/ { object = $1; sub(/:$/, "", object); next }
    NF { print object " " $1 }')
if [ -z "$listing" ]; then
    echo "no objects of $* in the dependency log" >&2
    exit 2
fi

# Prints "<file>:<line>: <include line> reads <real path>" for every include by which the
# compiler, building <object>, went from a file outside the forbidden folder to one inside.
name_includes() {
    local command source tree
    command=$("$ninja" -t commands -s "$1")
    source=${command##* -c }
    command=$(sed -E 's/ -M[DTF]( [^ -][^ ]*)?//g; s/ -o [^ ]+/ -o \/dev\/null/' <<<"$command")
    # -H shows each file opened, one dot per level of inclusion below the compiled source.
    tree=$(sh -c "$command -E -H" 2>&1 >/dev/null | grep -E '^\.+ ' || true)
    [ -n "$tree" ] || return 0
    local depths paths reals
    depths=$(awk '{ print length($1) }' <<<"$tree")
    paths=$(sed -E 's/^\.+ //' <<<"$tree")
    reals=$(tr '\n' '\0' <<<"$paths" | xargs -0 realpath -m --)
    paste <(echo "$depths") <(echo "$paths") <(echo "$reals") | awk -F '\t' \
        -v source="$(realpath -m -- "$source")" -v forbidden="$forbidden/" '
        function inside(path) { return index(path, forbidden) == 1 }
        BEGIN { real[0] = source }
        {
            real[$1] = $3
            if (inside($3) && !inside(real[$1 - 1])) print real[$1 - 1] "\t" $2 "\t" $3
        }' |
        while IFS=$'\t' read -r includer path reached; do
            # The include line is the one whose name ends the path the compiler opened.
            awk -v path="$path" -v reached="$reached" '
                /^[ \t]*#[ \t]*include/ && match($0, /["<][^">]+[">]/) {
                    name = "/" substr($0, RSTART + 1, RLENGTH - 2)
                    if (substr(path, length(path) - length(name) + 1) == name) {
                        print FILENAME ":" FNR ": " $0 " reads " reached
                        found = 1
                    }
                }
                END { if (!found) print FILENAME ": an include reads " reached }' "$includer"
        done
}

# Every file read, beside its real path (one call for all).
reals=$(cut -d ' ' -f 2- <<<"$listing" | tr '\n' '\0' | xargs -0 realpath -m --)
declare -A logged=()
while IFS=$'\t' read -r entry real; do
    object=${entry%% *} file=${entry#* }
    if [ ! -e "$file" ]; then
        logged[$object]+="$object read $file, a name that does not exist: an include climbed through a link"$'\n'
    elif [[ "$real" == "$forbidden"/* ]]; then
        logged[$object]+="$object read $file ($real)"$'\n'
    fi
done < <(paste <(echo "$listing") <(echo "$reals"))
if [ "${#logged[@]}" -ne 0 ]; then
    # Where the include tree names nothing (a climb that lands outside the forbidden folder
    # under a name that does not exist), the dependency log's own lines stand.
    for object in "${!logged[@]}"; do
        named=$(name_includes "$object")
        if [ -n "$named" ]; then
            printf '%s\n' "$named"
        else
            printf '%s' "${logged[$object]}"
        fi
    done | sort -u
    echo "the objects of $* read files of $forbidden, a layer above" >&2
    exit 1
fi
if [ "$failed" -ne 0 ]; then
    exit 1
fi
echo "no object of $* read a file of $forbidden"
