#!/bin/bash
# Start-up of the Windows calendar under Wine, from the start of the Wine process to its exit
# right after the first paint, against the bare Qt program of the same make (bare_window.exe),
# run alternately on one display in a Wine prefix of its own, its server kept running. Prints the
# median wall and CPU times and their ratios, each process timed by the Linux build's measure from
# the kernel's accounting. The CPU time is the Wine process's own: the Wine server, which does
# part of each program's work, runs apart and is not counted.
# Usage: bench/startup_wine.sh <Windows build folder> [runs] [Linux build folder, for measure]
set -euo pipefail
build=${1:-build-windows}
runs=${2:-15}
measure_program=$(realpath "${3:-build}/bench/measure")
[[ -x $measure_program ]] || { echo "build the Linux benchmarks first: $measure_program is missing" >&2; exit 1; }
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
# Prints "<name> <wall ms> <CPU ms> <peak RSS KiB>".
measure() { echo "$1 $("$measure_program" "$wine_run" "$folder/$2")"; }
"$wine_run" "$folder/bare_window.exe" && "$wine_run" "$folder/startup_bench.exe"  # warm up Wine
for ((i = 0; i < runs; i++)); do
    measure bare bare_window.exe
    measure calendar startup_bench.exe
done | awk -v runs="$runs" '
    function median(a, count,   i, j, t) {
        for (i = 1; i <= count; i++) for (j = i + 1; j <= count; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
        return count % 2 ? a[(count + 1) / 2] : (a[count / 2] + a[count / 2 + 1]) / 2
    }
    { n[$1]++; wall[$1, n[$1]] = $2; cpu[$1, n[$1]] = $3 }
    END {
        for (who in n) {
            for (i = 1; i <= n[who]; i++) { w[i] = wall[who, i]; c[i] = cpu[who, i] }
            W[who] = median(w, n[who]); C[who] = median(c, n[who])
        }
        printf "Windows programs under Wine, whole process to exit after the first paint, median of %d runs each\n", runs
        printf "  %-9s wall %7.1f ms   CPU %7.1f ms\n", "bare Qt", W["bare"], C["bare"]
        printf "  %-9s wall %7.1f ms   CPU %7.1f ms\n", "calendar", W["calendar"], C["calendar"]
        printf "  ratio     wall %7.3f x    CPU %7.3f x\n", W["calendar"] / W["bare"], C["calendar"] / C["bare"]
    }'
wineserver -k
rm -rf "$folder"
