#!/bin/bash
# Doors opened in December are written to Daten.ini beside the program and are open again when
# the program starts months later.
# Usage: remember_doors.sh <adventskalender executable> <folder of the painted pictures>
set -euo pipefail
PROGRAM=$1 PICTURES=$2
# shellcheck source=../support/calendar_session.sh
source "$(dirname "$0")/../support/calendar_session.sh"

start_xvfb
start_calendar "2005-12-07 10:00:00"
click_door 7
click_door 3
{ door_open 7 && door_open 3; } || fail "doors 3 and 7 did not open on 7 December"
stop_calendar
expected=$(printf '[Section]\r\nSchl\xfcssel7=7\r\nSchl\xfcssel3=3\r\n' | od -An -tx1)
[[ $(od -An -tx1 "$WORK/program/Daten.ini") == "$expected" ]] || fail "Daten.ini holds other bytes"

start_calendar "2006-07-15 10:00:00"
{ door_open 7 && door_open 3; } || fail "doors 3 and 7 are not open after a restart in July"
door_closed 5 || fail "door 5 opened by itself"
echo "e2e: doors 3 and 7 remembered from December to July"
