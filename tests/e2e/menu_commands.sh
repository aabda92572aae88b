#!/bin/bash
# The menu driven with the keyboard, as a person would: Alt+A, I shows the Info window; Alt+A, B
# ends the program with exit code 0, and the Info window goes with it.
# Usage: menu_commands.sh <adventskalender executable> <folder of the painted pictures>
set -euo pipefail
PROGRAM=$1 PICTURES=$2
# shellcheck source=../support/calendar_session.sh
source "$(dirname "$0")/../support/calendar_session.sh"

start_xvfb
start_calendar "2005-12-07 10:00:00"
calendar=$(program_windows Adventskalender | head -n 1)

xdotool windowfocus --sync "$calendar"
choose_from_menu "$calendar" i || fail "Alt+A showed no drop-down"
info=$(program_windows --wait 10 Info | head -n 1) || fail "Alt+A, I showed no Info window"
eval "$(xdotool getwindowgeometry --shell "$info")"
[[ $WIDTH == 364 && $HEIGHT == 171 ]] || fail "the Info window is ${WIDTH}x$HEIGHT"

xdotool windowfocus --sync "$calendar"
choose_from_menu "$calendar" b || fail "Alt+A showed no drop-down the second time"
program_ended() { ! kill -0 "$APP_PID" 2>/dev/null; }
wait_until 5 program_ended || fail "Alt+A, B did not end the program"
status=0
wait "$APP_PID" || status=$?
APP_PID=
[[ $status == 0 ]] || fail "the program ended with exit code $status"
[[ $(count_windows Info) == 0 ]] || fail "the Info window outlived the program"
[[ ! -e $WORK/program/Daten.ini ]] || fail "ending the program wrote the progress file"
echo "e2e: Info shown with Alt+A, I; Alt+A, B ended the program with exit code 0"
