#!/bin/bash
# A FIFO or a 2 GB sparse file in place of Daten.ini: the calendar starts at once with every door
# closed, a door still opens, its write is refused with the error box, and the file stays as it was.
# Usage: bad_progress_file.sh <adventskalender executable> <folder of the painted pictures>
set -euo pipefail
PROGRAM=$1 PICTURES=$2
source "$(dirname "$0")/calendar_session.sh"

start_xvfb
for kind in fifo sparse; do
    mkdir -p "$WORK/program"
    rm -f "$WORK/program/Daten.ini"
    if [[ $kind == fifo ]]; then
        mkfifo "$WORK/program/Daten.ini"
    else
        printf '[Section]\r\nSchl\xfcssel5=5\r\n' >"$WORK/program/Daten.ini"
        truncate -s 2G "$WORK/program/Daten.ini"
    fi
    start_calendar "2026-12-07 10:00:00"
    door_closed 5 || fail "$kind: door 5 is not closed"
    click_door 7
    door_open 7 || fail "$kind: door 7 did not open"
    (($(count_windows Adventskalender) == 2)) || fail "$kind: no error box for the refused write"
    stop_calendar
    if [[ $kind == fifo ]]; then
        [[ -p $WORK/program/Daten.ini ]] || fail "the FIFO was replaced"
    else
        (($(stat -c %s "$WORK/program/Daten.ini") == 2147483648)) || fail "the sparse file changed size"
        (($(stat -c %b "$WORK/program/Daten.ini") < 1000)) || fail "the sparse file was filled"
    fi
done
echo "e2e: FIFO and sparse progress files start at once and are left alone"
