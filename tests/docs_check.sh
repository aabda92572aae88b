#!/bin/bash
# The documentation stays true to the tree: the README's table of test tiers gives each tier's
# number of tests as ctest counts them in this build, and every file that docs/ARCHITECTURE.md
# names is there.
# Usage: docs_check.sh <build folder>
set -euo pipefail
build=$1
cd "$(dirname "$0")/.."
failed=0
for tier in unit gui e2e package; do
    counted=$(ctest --test-dir "$build" -N -L "^$tier\$" | grep -c 'Test *#' || true)
    written=$(awk -F'|' -v tier="\`$tier\`" '$2 ~ tier { gsub(/ /, "", $4); print $4 }' README.md)
    if [[ $counted != "$written" ]]; then
        echo "README: the $tier tier has $counted tests, the table says ${written:-none}" >&2
        failed=1
    fi
done
# shellcheck disable=SC2016 # the backquotes are the text looked for
named_files() { grep -o '`[A-Za-z0-9_./-]*\.\(cpp\|h\|sh\|cmake\|py\|in\|md\)`' docs/ARCHITECTURE.md | tr -d '`' | sort -u; }
# File names in backquotes: a path from the root, or a name found somewhere in the tree (a header
# CMake writes, from its .in); a system header, or the end of a name ("_none.cpp"), is left alone.
while read -r name; do
    [[ $name == _* || -e /usr/include/$name ]] && continue
    if [[ $name == */* ]]; then
        [[ -e $name ]] && continue
    elif [[ -n $(find app assets bench calendar cmake core docs forms info packaging tests \( -name "$name" -o -name "$name.in" \) -print -quit) ]]; then
        continue
    fi
    echo "docs/ARCHITECTURE.md names $name, which is not there" >&2
    failed=1
done < <(named_files)
exit "$failed"
