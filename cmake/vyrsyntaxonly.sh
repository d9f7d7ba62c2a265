# Runs a compile command that only checks the syntax (-fsyntax-only writes no object file), then
# leaves the object it names empty, so that the build tool runs the check again only when a file
# it read changes. Usage: sh vyrsyntaxonly.sh <compiler> <arguments...>
"$@" || exit
while [ $# -gt 1 ]; do
    if [ "$1" = -o ]; then
        : >"$2"
        exit
    fi
    shift
done
