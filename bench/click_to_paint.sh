#!/bin/bash
# A door's opening from a USB stick: the calendar (stripped, as installed) started from a slow stick
# that it writes Daten.ini on (bench/slow_stick: 2 ms a read request, 20 ms a flush), on
# 24 December, and each of doors 1 to 23 clicked once, as a person clicks (the first a second
# after the window appears); against the bare Qt window whose controls hide on a click
# (hide_on_click) from the same stick. Each click is timed from its release reaching the program
# to the end of the paint it brings (libclick_to_paint.so preloaded). Prints the medians and the slowest, the ratio, and how long the calendar took until
# its event loop ran again (the write included).
# Usage: bench/click_to_paint.sh <build folder> [flush ms]
# Needs FUSE (Debian: fuse3 libfuse3-dev, then a build), libfaketime and xdotool; without DISPLAY
# it runs on an Xvfb of its own.
set -euo pipefail
build=${1:-build}
flush_ms=${2:-20}
for needed in app/adventskalender bench/hide_on_click bench/slow_stick bench/libclick_to_paint.so assets/pictures/doors.txt; do
    [[ -e $build/$needed ]] || { echo "build the benchmarks first (with libfuse3-dev installed): $build/$needed is missing" >&2; exit 1; }
done
build=$(cd "$build" && pwd)
faketime=$(find /usr/lib -name libfaketime.so.1 -print -quit)
[[ -n $faketime ]] || { echo "libfaketime is not installed" >&2; exit 1; }
program=
end_more() { [[ -z $program ]] || { kill "$program" 2>/dev/null; wait "$program" 2>/dev/null || true; }; }
# shellcheck source=stick_session.sh
source "$(dirname "$0")/stick_session.sh"
strip -o "$folder/stick/adventskalender" "$build/app/adventskalender"
strip -o "$folder/stick/hide_on_click" "$build/bench/hide_on_click"
client_height=$(cut -d' ' -f4 "$build/assets/pictures/window.txt")
mount_stick --flush-ms="$flush_ms"

lines() { [[ -f $1 ]] && wc -l <"$1" || echo 0; }
# Waits up to 20 s until the file has the given number of lines.
wait_for_lines() {
    local tries
    for ((tries = 0; tries < 2000; tries++)); do
        (($(lines "$1") >= $2)) && return 0
        sleep 0.01
    done
    echo "no answer to a click in $1" >&2
    exit 1
}
# Starts the program from the stick, clicks doors 1 to 23 and writes the times to $folder/<name>.
clicks() {
    local times=$folder/$1 window X Y WIDTH HEIGHT SCREEN left top door=0
    env LD_PRELOAD="$faketime:$build/bench/libclick_to_paint.so" FAKETIME="@2026-12-24 10:00:00" \
        FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1 ADVENT_CLICK_TIMES="$times" LC_ALL=C \
        "$folder/mount/$1" >/dev/null 2>&1 &
    program=$!
    wait_for_lines "$times" 1
    window=$(xdotool search --sync --onlyvisible --pid "$program" | head -n 1)
    eval "$(xdotool getwindowgeometry --shell "$window")"
    sleep 1  # a person's first click comes a while after the window appears
    while read -r door left top _; do
        ((door < 24)) || continue
        xdotool mousemove $((X + left + 50)) $((Y + HEIGHT - client_height + top + 50)) click 1
        wait_for_lines "$times" $((door + 1))
    done <"$build/assets/pictures/doors.txt"
    kill "$program"
    wait "$program" 2>/dev/null || true
    program=
}
clicks hide_on_click
clicks adventskalender
unmount_stick
awk -v flush="$flush_ms" '
    function sort(a, n,   i, j, t) { for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t } }
    function median(a, n) { return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2 }
    FNR == 1 { file++ }
    $1 == "shown" { next }
    file == 1 { b[++nb] = $1 / 1000 }
    file == 2 { c[++nc] = $1 / 1000; h[nc] = $2 / 1000 }
    END {
        sort(b, nb); sort(c, nc); sort(h, nc)
        printf "a door from the click'"'"'s release to its paint, %d clicks each, from a stick (%d ms a flush)\n", nc, flush
        printf "  bare Qt control hidden: median %.2f ms, slowest %.2f ms\n", median(b, nb), b[nb]
        printf "  calendar door opened:   median %.2f ms, slowest %.2f ms | ratio %.2f x\n", median(c, nc), c[nc], median(c, nc) / median(b, nb)
        printf "  the calendar'"'"'s event loop ran again after %.1f ms (median; the write included)\n", median(h, nc)
        printf "  goal: the door painted within 2 ms of the release\n"
    }' "$folder/hide_on_click" "$folder/adventskalender"
