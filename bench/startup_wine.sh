#!/bin/bash
# Start-up of the Windows calendar under Wine, from the start of the Wine process to its exit
# right after the first paint, against the bare Qt program of the same make (bare_window.exe),
# run alternately on one display in a Wine prefix of its own, its server kept running. Prints the median wall times and their
# ratio. Under Wine the process's CPU time is split with the Wine server, so wall time is what
# is compared.
# Usage: bench/startup_wine.sh <Windows build folder> [runs]
set -euo pipefail
build=${1:-build-windows}
runs=${2:-15}
for program in startup_bench bare_window; do
    [[ -f $build/$program.exe ]] || { echo "build the benchmarks first: $build/$program.exe is missing" >&2; exit 1; }
done
wine_run=$(cd "$(dirname "$0")/../tests/support" && pwd)/run_under_wine.sh
if [[ -z ${DISPLAY:-} ]]; then
    # shellcheck source=../tests/support/xvfb.sh
    source "$(dirname "$0")/../tests/support/xvfb.sh"
    start_xvfb
    trap 'kill $XVFB_PID' EXIT
fi
# The calendar runs from a folder of its own, so no progress file lands in the build.
folder=$(mktemp -d)
export ADVENT_WINEPREFIX=$folder/wine WINEPREFIX=$folder/wine
mkdir -p "$WINEPREFIX"
wineserver -p
"$wine_run" cmd /c exit
cp "$build/startup_bench.exe" "$build/bare_window.exe" "$folder/"
measure() {
    local start end
    start=$(date +%s%N)
    "$wine_run" "$folder/$2"
    end=$(date +%s%N)
    echo "$1 $(((end - start) / 1000))"
}
"$wine_run" "$folder/bare_window.exe" && "$wine_run" "$folder/startup_bench.exe"  # warm up Wine
for ((i = 0; i < runs; i++)); do
    measure bare bare_window.exe
    measure calendar startup_bench.exe
done | awk -v runs="$runs" '
    function median(a, count,   i, j, t) {
        for (i = 1; i <= count; i++) for (j = i + 1; j <= count; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
        return count % 2 ? a[(count + 1) / 2] : (a[count / 2] + a[count / 2 + 1]) / 2
    }
    { n[$1]++; wall[$1, n[$1]] = $2 / 1000 }
    END {
        for (who in n) {
            for (i = 1; i <= n[who]; i++) w[i] = wall[who, i]
            W[who] = median(w, n[who])
        }
        printf "Windows programs under Wine, whole process to exit after the first paint, median of %d runs each\n", runs
        printf "  %-9s wall %7.1f ms\n", "bare Qt", W["bare"]
        printf "  %-9s wall %7.1f ms\n", "calendar", W["calendar"]
        printf "  ratio     wall %7.2f x\n", W["calendar"] / W["bare"]
    }'
wineserver -k
rm -rf "$folder"
