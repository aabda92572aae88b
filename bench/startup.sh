#!/bin/bash
# Start-up to the first painted calendar against a bare Qt main window of the same size, run
# side by side (alternating) under one display. Prints the medians, their ratio and peak memory.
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
