#!/bin/bash
# Breaks one promise on purpose and shows which fast test notices: replaces one line of a source
# file, rebuilds, runs the fast tiers (unit and gui) and puts the line back.
# A change is not done until breaking what it promises makes a fast test fail.
# Usage: tests/break_one_line.sh <file> <line number> <the line's broken text> [build folder]
#   e.g. tests/break_one_line.sh forms/form/form.h "$(grep -n 'kFrameWaitTime{' forms/form/form.h | cut -d: -f1)" \
#        '    static constexpr std::chrono::seconds kFrameWaitTime{1};'
set -euo pipefail
file=$1 line=$2 broken=$3 build=${4:-build}
cd "$(dirname "$0")/.."
[[ -f $file ]] || { echo "no such file: $file" >&2; exit 2; }
kept=$(mktemp)
cp -p "$file" "$kept"
# The line put back, and the build made of it again, so that nothing broken is left to run.
trap 'cp -p "$kept" "$file"; rm -f "$kept"; touch "$file"; cmake --build "$build" >/dev/null 2>&1 || true' EXIT
echo "was: $(sed -n "${line}p" "$file")"
BROKEN=$broken awk -v n="$line" 'NR == n { print ENVIRON["BROKEN"]; next } { print }' "$kept" >"$file"
echo "now: $(sed -n "${line}p" "$file")"
if ! cmake --build "$build" >"$build/broken_build.log" 2>&1; then
    echo "the build fails (see $build/broken_build.log)"
    exit 0
fi
if ctest --test-dir "$build" -L '^(unit|gui)$' -j2 >"$build/broken_tests.log" 2>&1; then
    echo "NO fast test fails: the promise is not held by a fast test"
    exit 1
fi
echo "failing fast tests:"
sed -n '/The following tests FAILED/,$p' "$build/broken_tests.log" | grep -E '^\s+[0-9]+ - '
