#!/bin/bash
# The Windows program's stored file when its writer is killed with SIGKILL under Wine (the whole
# process, as a logout or the out-of-memory killer ends it) at random moments: after each kill
# the next write finds Daten.ini with every door that a writer reported as written. The second half
# of the rounds gives the file a second hard link, so that it is changed in place (the change's
# record carried in the file).
# Usage: windows_killed_writer.sh <ini_write_driver.exe>
set -euo pipefail
DRIVER=$1
RUN=$(cd "$(dirname "$0")/../support" && pwd)/run_under_wine.sh
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
file=$WORK/Daten.ini
windows_file="Z:${file//\//\\}"  # Wine's drive Z: is the whole file system
# Runs one write that must succeed and sets SPAN to how long it took, in ms.
timed_probe() {
    local start=${EPOCHREALTIME/./}
    "$RUN" "$DRIVER" "$windows_file" Probe "$1" 2>>"$WORK/probe.log" || return 1
    SPAN=$(((${EPOCHREALTIME/./} - start) / 1000 + 1))
}
timed_probe 0 || fail "the driver does not write under Wine: $(cat "$WORK/probe.log")"
recorded=() killed=0
for ((round = 1; round <= 30; round++)); do
    ((round == 16)) && ln "$file" "$WORK/zweiter-name.ini"
    door=$(((round - 1) % 23 + 1))
    "$RUN" "$DRIVER" "$windows_file" "Tuer$door" "$door" &
    writer=$!
    # A moment within one and a half times the last write's time (which varies with the machine's
    # load and Wine's state), so that most writers are killed, at any stage, and some finish.
    pause=$((RANDOM % (SPAN * 3 / 2 + 1)))
    sleep "$((pause / 1000)).$(printf '%03d' $((pause % 1000)))"
    kill -KILL "$writer" 2>/dev/null && killed=$((killed + 1))
    if wait "$writer"; then recorded+=("$door"); fi
    # The next write puts a finished copy in place where the kill left the file missing. On a busy
    # machine Wine may take a moment to let go of the killed writer's lock: one more try then.
    : >"$WORK/probe.log"
    timed_probe "$round" || timed_probe "$round" ||
        fail "round $round: the next write was refused twice: $(cat "$WORK/probe.log")"
    [[ -f $file ]] || fail "round $round: no Daten.ini after the next write"
    if ((round >= 16)); then
        cmp -s "$file" "$WORK/zweiter-name.ini" || fail "round $round: the change in place went to a copy"
    fi
    for done in "${recorded[@]}"; do
        grep -q "^Tuer$done=$done"$'\r'"\$" "$file" || fail "round $round: door $done was reported written and is missing"
    done
done
((${#recorded[@]} > 0 && killed > 0)) || fail "the kills came always too early or too late (${#recorded[@]} written, $killed killed)"
echo "windows_killed_writer: 30 writers, $killed killed, ${#recorded[@]} reported written, none lost (last write $SPAN ms)"
