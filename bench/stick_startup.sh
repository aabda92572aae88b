#!/bin/bash
# Start-up from a USB stick: the calendar as a user starts it (the program stripped, as installed)
# against the bare Qt window (bare_window), each started from a slow stick mounted afresh for every
# run, so nothing of it is in the page cache (bench/slow_stick: one request at a time, 2 ms each
# and 20 MiB/s), alternately; then both again warm, from files in the page cache. Each run is
# timed from exec to its first frame (libfirst_frame_exit.so preloaded ends it there). Prints the
# medians of wall and CPU time, the ratios, and the bytes and read requests each took from the
# stick. With a Windows build folder third, the same for the Windows programs under Wine, stripped
# (the zip's program as startup_bench.exe, which ends after its first paint as bare_window.exe
# does), in a Wine prefix of their own whose server keeps running.
# Usage: bench/stick_startup.sh <build folder> [runs] [Windows build folder]
# Needs FUSE (Debian: fuse3 libfuse3-dev, then a build); without DISPLAY it runs on an Xvfb of its
# own, the pointer in its corner.
set -euo pipefail
build=${1:-build}
runs=${2:-11}
windows=${3:-}
for needed in app/adventskalender bench/bare_window bench/measure bench/slow_stick bench/libfirst_frame_exit.so; do
    [[ -e $build/$needed ]] || { echo "build the benchmarks first (with libfuse3-dev installed): $build/$needed is missing" >&2; exit 1; }
done
build=$(cd "$build" && pwd)
end_more() { [[ -z $windows ]] || wineserver -k; }
# shellcheck source=stick_session.sh
source "$(dirname "$0")/stick_session.sh"
if [[ -z $windows ]]; then
    strip -o "$folder/stick/adventskalender" "$build/app/adventskalender"
    strip -o "$folder/stick/bare_window" "$build/bench/bare_window"
    calendar=adventskalender bare=bare_window
    launch=(/usr/bin/env "LD_PRELOAD=$build/bench/libfirst_frame_exit.so")
else
    x86_64-w64-mingw32-strip -o "$folder/stick/startup_bench.exe" "$windows/startup_bench.exe"
    x86_64-w64-mingw32-strip -o "$folder/stick/bare_window.exe" "$windows/bare_window.exe"
    calendar=startup_bench.exe bare=bare_window.exe
    export ADVENT_WINEPREFIX=$folder/wine WINEPREFIX=$folder/wine
    mkdir -p "$WINEPREFIX"
    wineserver -p
    launch=("$(cd "$(dirname "$0")/../tests/support" && pwd)/run_under_wine.sh")
    "${launch[@]}" cmd /c exit
fi

# One run from a stick just plugged in: "<name> cold <wall ms> <CPU ms> <peak KiB> <requests> <bytes>".
cold() {
    mount_stick --stats="$folder/stats"
    local timed
    timed=$("$build/bench/measure" "${launch[@]}" "$folder/mount/$2")
    unmount_stick
    echo "$1 cold $timed $(cat "$folder/stats")"
}
warm() { echo "$1 warm $("$build/bench/measure" "${launch[@]}" "$folder/stick/$2") 0 0"; }

"${launch[@]}" "$folder/stick/$bare" && "${launch[@]}" "$folder/stick/$calendar"
for ((i = 0; i < runs; i++)); do
    cold bare "$bare"
    cold calendar "$calendar"
    warm bare "$bare"
    warm calendar "$calendar"
done | awk -v runs="$runs" '
    function median(a, count,   i, j, t) {
        for (i = 1; i <= count; i++) for (j = i + 1; j <= count; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
        return count % 2 ? a[(count + 1) / 2] : (a[count / 2] + a[count / 2 + 1]) / 2
    }
    { key = $1 " " $2; n[key]++; wall[key, n[key]] = $3; cpu[key, n[key]] = $4; req[key] = $6; bytes[key] = $7 }
    END {
        for (key in n) {
            for (i = 1; i <= n[key]; i++) { w[i] = wall[key, i]; c[i] = cpu[key, i] }
            W[key] = median(w, n[key]); C[key] = median(c, n[key])
        }
        printf "exec to the first frame, median of %d runs each (the programs stripped, as installed)\n", runs
        for (state = 1; state <= 2; state++) {
            s = state == 1 ? "cold" : "warm"
            printf "  %s  bare Qt wall %7.1f ms CPU %6.1f ms | calendar wall %7.1f ms CPU %6.1f ms | ratio wall %.2f x CPU %.2f x\n",
                s, W["bare " s], C["bare " s], W["calendar " s], C["calendar " s],
                W["calendar " s] / W["bare " s], C["calendar " s] / C["bare " s]
        }
        printf "  read from the stick: bare Qt %d bytes in %d requests, calendar %d bytes in %d requests (%.0f x)\n",
            bytes["bare cold"], req["bare cold"], bytes["calendar cold"], req["calendar cold"],
            bytes["calendar cold"] / bytes["bare cold"]
        printf "  goal: cold at most 2.0 x the bare window from a like stick\n"
    }'
