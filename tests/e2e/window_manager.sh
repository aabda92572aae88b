#!/bin/bash
# Under a real window manager (openbox): the calendar's frame corner at (188, 296); the Info
# window titled "Info" without the program's icon or minimise and maximise functions, not owned by
# the calendar, and brought back from minimised by the menu command; the refusal box a dialog
# kept above the calendar.
# Usage: window_manager.sh <adventskalender executable> <folder of the painted pictures>
set -euo pipefail
PROGRAM=$1 PICTURES=$2
# shellcheck source=../support/calendar_session.sh
source "$(dirname "$0")/../support/calendar_session.sh"
command -v openbox >/dev/null || fail "openbox is not installed"

start_xvfb
openbox --sm-disable >/dev/null 2>&1 &
WM_PID=$!
trap 'kill $WM_PID 2>/dev/null; cleanup' EXIT
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_until 10 wm_running || fail "openbox did not start"
start_calendar "2026-12-07 10:00:00"
calendar=$(program_windows Adventskalender | head -n 1)

corner_in_place() {
    read -r corner margins <<<"$(frame_corner "$calendar")"
    [[ $corner == "$FRAME_CORNER" ]]
}
wait_until 5 corner_in_place || fail "the calendar's frame corner is at $corner, not $FRAME_CORNER"
[[ $margins != "0,0" ]] || fail "openbox drew no frame"
# And it stays there once the first showing has settled.
sleep 2
corner_in_place || fail "the calendar's frame corner moved to $corner after settling"
[[ $(xwininfo -id "$calendar" | sed -n 's/.*Width: *//p') == "$CLIENT_WIDTH" ]] || fail "the client width changed"

# Motif functions: bit 8 minimise, 16 maximise.
motif_functions() { xprop -id "$1" _MOTIF_WM_HINTS | sed 's/.*= //' | cut -d, -f2; }
# "Info" from the menu; false when no Info window comes. (Once more if the drop-down took the key
# too early.)
choose_info() {
    local try
    for try in 1 2; do
        xdotool windowactivate --sync "$calendar"
        choose_from_menu "$calendar" i || continue
        program_windows --wait 5 Info >/dev/null && return 0
        xdotool key Escape
    done
    return 1
}
choose_info || fail "the menu's Info showed no Info window"
info=$(program_windows Info | head -n 1)
[[ -n $info ]] || fail "the Info window did not appear"
[[ $(xprop -id "$info" WM_NAME) == 'WM_NAME(STRING) = "Info"' ]] || fail "WM_NAME: $(xprop -id "$info" WM_NAME)"
[[ $(xprop -id "$info" _NET_WM_NAME) == '_NET_WM_NAME(UTF8_STRING) = "Info"' ]] || fail "_NET_WM_NAME is not Info"
# openbox gives an icon of its own to a window without one; it must not be the program's.
[[ $(xprop -id "$info" _NET_WM_ICON | head -c 400) != "$(xprop -id "$calendar" _NET_WM_ICON | head -c 400)" ]] ||
    fail "the Info window carries the program's icon"
(($(motif_functions "$info") & 24)) && fail "the Info window asks for minimise or maximise"
xprop -id "$info" WM_TRANSIENT_FOR | grep -q 'not found' || fail "the Info window is owned by another window"
no_taskbar_entry() {
    local state
    state=$(xprop -id "$info" _NET_WM_STATE)
    [[ $state == *_NET_WM_STATE_SKIP_TASKBAR* && $state == *_NET_WM_STATE_SKIP_PAGER* ]] ||
        fail "the Info window asks for a taskbar or pager entry of its own$1: $state"
}
no_taskbar_entry ""

# Minimised, then "Info" again: shown, in front and active.
xdotool windowminimize --sync "$info"
choose_info || fail "the menu's Info showed no Info window"
xwininfo -id "$info" | grep -q 'IsViewable' || fail "the Info window stayed minimised"
xprop -id "$info" _NET_WM_STATE | grep -q HIDDEN && fail "the Info window is still hidden"
[[ $(xdotool getactivewindow) == "$info" ]] || fail "the Info window is not active"
xdotool windowactivate --sync "$info" key alt+F4  # openbox closes the active window
wait_until 10 windows_are Info 0 || fail "the Info window did not close"
# Shown again after closing (the window manager forgets a hidden window's state).
choose_info || fail "the menu's Info showed no Info window"
info=$(program_windows Info | head -n 1)
no_taskbar_entry " when shown again"
xdotool windowactivate --sync "$info" key alt+F4  # openbox closes the active window
wait_until 10 windows_are Info 0 || fail "the Info window did not close"

# The refusal box on 7 December, door 20: a dialog of the calendar.
xdotool windowactivate --sync "$calendar"
click_door 20
box=$(program_windows Adventskalender | grep -vx "$calendar" | head -n 1)
[[ -n $box ]] || fail "no refusal box"
[[ $(xprop -id "$box" WM_TRANSIENT_FOR) == *"$(printf '0x%x' "$calendar")" ]] ||
    fail "the refusal box is not transient for the calendar: $(xprop -id "$box" WM_TRANSIENT_FOR)"
xprop -id "$box" _NET_WM_WINDOW_TYPE | grep -q DIALOG || fail "the refusal box is no dialog"
(($(motif_functions "$box") & 24)) && fail "the refusal box asks for minimise or maximise"
[[ ${SCREENSHOTS:-} ]] && import -window root "$SCREENSHOTS/openbox-refusal.png"
echo "e2e: frame at $FRAME_CORNER under openbox; Info and refusal box as dialogs should be"
