#!/bin/bash
# Start-up to the first painted calendar against a bare Qt main window of the same size, run
# side by side (alternating) under one display. Prints the medians, their ratio and peak memory,
# then the CPU share of the idle calendar (its clock ticking ten times a second) over 10 s.
# Usage: bench/startup.sh <build folder> [runs]
set -euo pipefail
build=${1:-build}
runs=${2:-15}
bench="$build/bench/startup_bench"
[[ -x $bench ]] || { echo "build the benchmarks first: $bench is missing" >&2; exit 1; }
if [[ -z ${DISPLAY:-} ]]; then
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    trap "kill $!" EXIT
    read -r -t 20 number <"$fifo"
    rm -f "$fifo"
    export DISPLAY=":$number"
fi
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
for ((i = 0; i < runs; i++)); do
    "$bench" bare
    "$bench" calendar
done | awk -v runs="$runs" '
    function sort(a, count,   i, j, t) {
        for (i = 1; i <= count; i++) for (j = i + 1; j <= count; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    }
    function median(a, count) { sort(a, count); return count % 2 ? a[(count + 1) / 2] : (a[count / 2] + a[count / 2 + 1]) / 2 }
    $1 == "bare"     { bare[++nb] = $2; if ($3 > rssBare) rssBare = $3 }
    $1 == "calendar" { cal[++nc] = $2;  if ($3 > rssCal) rssCal = $3 }
    END {
        b = median(bare, nb); c = median(cal, nc)
        printf "start-up to first paint, median of %d runs each\n", runs
        printf "  bare Qt main window  %8.2f ms   peak RSS %6d KiB\n", b, rssBare
        printf "  calendar             %8.2f ms   peak RSS %6d KiB\n", c, rssCal
        printf "  ratio calendar/bare  %8.2f      (goal: at most 1.30)\n", c / b
    }'

# The idle calendar: CPU time used over 10 s, after a second to settle. It runs from a folder of
# its own, so no progress file lands in the build.
idle=$(mktemp -d)
cp "$build/app/adventskalender" "$idle/"
"$idle/adventskalender" &
program=$!
sleep 1
ticks() { awk '{ print $14 + $15 }' "/proc/$program/stat"; }
before=$(ticks)
sleep 10
after=$(ticks)
kill "$program"
wait "$program" 2>/dev/null || true
rm -rf "$idle"
awk -v used=$((after - before)) -v hz="$(getconf CLK_TCK)" \
    'BEGIN { printf "idle calendar CPU share over 10 s: %.2f %% of one core (goal: well under 1 %%)\n", 100 * used / hz / 10 }'
