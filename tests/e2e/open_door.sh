#!/bin/bash
# The real program at a fixed date (7 December 2005) under Xvfb, clicked as a person would:
# door 7 opens and shows its picture, door 8 refuses with a message box and stays closed.
# Usage: open_door.sh <adventskalender executable> <folder of the painted pictures>
set -euo pipefail
PROGRAM=$1 PICTURES=$2
# shellcheck source=../support/calendar_session.sh
source "$(dirname "$0")/../support/calendar_session.sh"

start_xvfb
start_calendar "2005-12-07 10:00:00"
[[ $WINDOW_X,$WINDOW_Y == "$FRAME_CORNER" ]] || fail "window at $WINDOW_X,$WINDOW_Y, expected $FRAME_CORNER"
[[ $WINDOW_WIDTH == "$CLIENT_WIDTH" ]] || fail "window is $WINDOW_WIDTH wide, expected $CLIENT_WIDTH"

door_closed 7 || fail "door 7 is not shown closed at start"
click_door 7
door_open 7 || fail "door 7 did not open on 7 December"

[[ $(count_windows Adventskalender) == 1 ]] || fail "a box is open before door 8 was clicked"
click_door 8
wait_until 5 windows_are Adventskalender 2 || fail "door 8 showed no refusal box on 7 December"
xdotool key Return
wait_until 5 windows_are Adventskalender 1 || fail "Enter did not close the refusal box"
door_closed 8 || fail "door 8 opened before its day"
echo "e2e: door 7 opened, door 8 refused on 7 December 2005"
