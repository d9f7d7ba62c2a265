#!/usr/bin/env bash
# Formats every C++ source of the repository with the project's .clang-format.
# Usage: scripts/format.sh [--check]
#   --check  change nothing; fail and list the files that are not formatted
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
if ! command -v clang-format >/dev/null 2>&1; then
    "$root/scripts/deps.sh"
fi
# The files git tracks; where there is no git (a bare build machine) every source outside the
# build folders. A check of no file at all would pass without checking anything.
if command -v git >/dev/null 2>&1 && git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
    mapfile -t files < <(find . -path './build*' -prune -o -path './.git' -prune -o \
        -type f \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' | sort)
fi
if [ ${#files[@]} -eq 0 ]; then
    echo "No C++ source found to format." >&2
    exit 1
fi
if [ "${1:-}" = "--check" ]; then
    clang-format --dry-run --Werror "${files[@]}"
    echo "Format check passed (${#files[@]} files)."
else
    clang-format -i "${files[@]}"
fi
