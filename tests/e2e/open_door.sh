#!/bin/bash
# The real program at a fixed date (7 December 2005) under Xvfb, clicked as a person would:
# door 7 opens and shows its picture, door 8 refuses with a message box and stays closed.
# Usage: open_door.sh <adventskalender executable> <folder of the painted pictures>
set -euo pipefail
program=$1
pictures=$2
here=$(dirname "$0")
source "$here/xvfb_session.sh"

work=$(mktemp -d)
cleanup() {
    [[ -n ${APP_PID:-} ]] && kill "$APP_PID" 2>/dev/null
    [[ -n ${XVFB_PID:-} ]] && kill "$XVFB_PID" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; cp "$work"/*.png /tmp/ 2>/dev/null || true; exit 1; }

start_xvfb
# libfaketime is preloaded ahead of the sanitizer runtime in sanitizer builds.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
LC_ALL=C FAKETIME_DONT_FAKE_MONOTONIC=1 faketime -f "@2005-12-07 10:00:00" "$program" &
APP_PID=$!
window=$(wait_for_window Adventskalender) || fail "the calendar window did not appear"
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
[[ $X == 188 && $Y == 296 ]] || fail "window at $X,$Y, expected 188,296"
# The client area is the bottom 801 x 619 of the window, under the menu bar.
left=$X
top=$((Y + HEIGHT - 619))
[[ $WIDTH == 801 ]] || fail "window is $WIDTH wide, expected 801"

door_area() {  # door number, left, top -> crop geometry on the screen
    echo "100x100+$((left + $2))+$((top + $3))"
}
door_shows() {  # door number, left, top, expected picture
    grab_area "$(door_area "$1" "$2" "$3")" "$work/door$1.png"
    local differing
    differing=$(pixels_differing "$work/door$1.png" "$4")
    [[ $differing =~ ^[0-9]+$ ]] && ((differing < 300))
}
click_door() {  # left, top
    xdotool mousemove $((left + $1 + 50)) $((top + $2 + 50)) click 1
    sleep 0.7
}

door_shows 7 10 130 "$pictures/image7.jpg" || fail "door 7 is not shown closed at start"
click_door 10 130
door_shows 7 10 130 "$pictures/bild7.jpg" || fail "door 7 did not open on 7 December"
((APP_PID > 0)) && kill -0 "$APP_PID" || fail "the program ended"

[[ $(count_windows Adventskalender) == 1 ]] || fail "a box is open before door 8 was clicked"
click_door 145 140
[[ $(count_windows Adventskalender) == 2 ]] || fail "door 8 showed no refusal box on 7 December"
xdotool key Return
sleep 0.5
[[ $(count_windows Adventskalender) == 1 ]] || fail "Enter did not close the refusal box"
door_shows 8 145 140 "$pictures/image8.jpg" || fail "door 8 opened before its day"
echo "e2e: door 7 opened, door 8 refused on 7 December 2005"
