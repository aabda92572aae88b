#!/bin/bash
# Start-up of the calendar as a user starts it (the program itself, stripped as installed), from
# exec to its first frame, against a separate bare Qt program of the same make (bare_window), run
# alternately under one display; each is ended right after its first frame by a preloaded hook
# (libfirst_frame_exit.so), so no code of the program's is changed and no exit is counted. Prints
# the medians of wall and CPU time (user + system) and of peak memory, with the ratios and the
# difference; the instructions of each to its first frame (where valgrind is installed); then the
# CPU share of the idle calendar (its clock ticking ten times a second) over 10 s.
# Usage: bench/startup.sh <build folder> [runs]
# Without DISPLAY it runs on an Xvfb of its own, the pointer in its corner (xdotool).
set -euo pipefail
build=${1:-build}
runs=${2:-15}
for program in bare_window measure libfirst_frame_exit.so; do
    [[ -e $build/bench/$program ]] || { echo "build the benchmarks first: $build/bench/$program is missing" >&2; exit 1; }
done
hook=$(cd "$build/bench" && pwd)/libfirst_frame_exit.so
if [[ -z ${DISPLAY:-} ]]; then
    # shellcheck source=../tests/support/xvfb.sh
    source "$(dirname "$0")/../tests/support/xvfb.sh"
    start_xvfb
    trap 'kill $XVFB_PID' EXIT
    # The pointer off both windows: over a door, the calendar would load its hand cursor.
    xdotool mousemove 0 0
fi
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
# Each run prints "<name> <wall ms> <CPU ms> <peak RSS KiB>". The calendar runs from a folder of
# its own, so no progress file lands in the build.
folder=$(mktemp -d)
strip -o "$folder/adventskalender" "$build/app/adventskalender"
strip -o "$folder/bare_window" "$build/bench/bare_window"
measure() { echo "$1 $(LD_PRELOAD=$hook "$build/bench/measure" "$folder/$2")"; }
LD_PRELOAD=$hook "$folder/bare_window" && LD_PRELOAD=$hook "$folder/adventskalender"  # warm the caches
for ((i = 0; i < runs; i++)); do
    measure bare bare_window
    measure calendar adventskalender
done | awk -v runs="$runs" '
    function median(a, count,   i, j, t) {
        for (i = 1; i <= count; i++) for (j = i + 1; j <= count; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
        return count % 2 ? a[(count + 1) / 2] : (a[count / 2] + a[count / 2 + 1]) / 2
    }
    { n[$1]++; wall[$1, n[$1]] = $2; cpu[$1, n[$1]] = $3; rss[$1, n[$1]] = $4 }
    END {
        for (who in n) {
            for (i = 1; i <= n[who]; i++) { w[i] = wall[who, i]; c[i] = cpu[who, i]; r[i] = rss[who, i] }
            W[who] = median(w, n[who]); C[who] = median(c, n[who]); R[who] = median(r, n[who])
        }
        printf "the programs as started, exec to the first frame, median of %d runs each\n", runs
        printf "  %-9s wall %7.1f ms   CPU %7.1f ms   peak RSS %8.1f MiB\n", "bare Qt", W["bare"], C["bare"], R["bare"] / 1024
        printf "  %-9s wall %7.1f ms   CPU %7.1f ms   peak RSS %8.1f MiB\n", "calendar", W["calendar"], C["calendar"], R["calendar"] / 1024
        printf "  ratio     wall %7.3f x    CPU %7.3f x    peak RSS %+8.1f MiB   (goal: at most 1.03 x, 1.06 x, +2.5 MiB)\n",
            W["calendar"] / W["bare"], C["calendar"] / C["bare"], (R["calendar"] - R["bare"]) / 1024
    }'

# Instructions of each process from exec to its first frame where valgrind is installed, counted
# by callgrind in the main process (Qt forks a helper). One run each: they hardly vary. (Under
# valgrind the clock's timer comes due before the first paint; the calendar leaves out the ticks
# before its first frame, as it does wherever showing the window takes that long.)
if command -v valgrind >/dev/null; then
    total() { callgrind_annotate "$1" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }'; }
    instructions() {
        LD_PRELOAD=$hook valgrind --tool=callgrind --callgrind-out-file="$folder/$1.%p.callgrind" \
            "$folder/$1" >/dev/null 2>&1 || true
        local counted
        counted=$(find "$folder" -name "$1.*.callgrind" -printf "%s %p\n" | sort -n | tail -n 1 | cut -d" " -f2-)
        total "$counted"
        rm -f "$folder/$1".*.callgrind*
    }
    bare=$(instructions bare_window)
    calendar=$(instructions adventskalender)
    awk -v bare="$bare" -v calendar="$calendar" 'BEGIN {
        printf "instructions to the first frame: bare Qt %.1f M, calendar %.1f M, ratio %.3f x (goal: at most 1.06 x)\n",
            bare / 1e6, calendar / 1e6, calendar / bare }'
fi

# The idle calendar: CPU time used over 10 s, after a second to settle.
"$folder/adventskalender" &
program=$!
sleep 1
ticks() { awk '{ print $14 + $15 }' "/proc/$program/stat"; }
before=$(ticks)
sleep 10
after=$(ticks)
kill "$program"
wait "$program" 2>/dev/null || true
rm -rf "$folder"
awk -v used=$((after - before)) -v hz="$(getconf CLK_TCK)" \
    'BEGIN { printf "idle calendar CPU share over 10 s: %.2f %% of one core (goal: well under 1 %%)\n", 100 * used / hz / 10 }'
