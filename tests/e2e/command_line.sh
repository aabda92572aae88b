#!/bin/bash
# The command line is not read: Qt's own options and unknown ones change nothing on screen. A
# display that cannot be opened ends the program with code 1 and one line naming it (and the
# missing platform plugin, if that is the cause).
# Usage: command_line.sh <adventskalender executable> <folder of the painted pictures>
set -euo pipefail
PROGRAM=$1 PICTURES=$2
# shellcheck source=../support/calendar_session.sh
source "$(dirname "$0")/../support/calendar_session.sh"

output=$(DISPLAY=:4097 QT_QPA_PLATFORM='' "$PROGRAM" 2>&1) && fail "started without a display"
status=$?
((status == 1)) || fail "exit code $status without a display, not 1"
[[ $output == "adventskalender: cannot open the display ':4097'" ]] || fail "unclear message: $output"
# A Wayland session whose platform plugin is missing: the message names the plugin, not the display.
output=$(env -u DISPLAY WAYLAND_DISPLAY=wayland-9 QT_QPA_PLATFORM=nowhere "$PROGRAM" 2>&1) &&
    fail "started without its platform plugin"
[[ $output == "adventskalender: cannot open the display 'wayland-9': Qt's platform plugin 'nowhere' is not installed" ]] ||
    fail "unclear message for a missing plugin: $output"

start_xvfb
# The window above the status bar (whose clock moves on between the runs).
window_shot() {
    import -window root -crop "${CLIENT_WIDTH}x620+$WINDOW_X+$WINDOW_Y" +repage "$WORK/$1.png"
}
start_calendar "2026-12-07 10:00:00"
window_shot plain
! xprop -id "$(program_windows Adventskalender | head -n 1)" _NET_WM_ICON | grep -q 'not found' ||
    fail "the calendar has no icon"
stop_calendar
for option in -reverse --unknown-option; do
    # The program keeps its name (which names its windows' class), in a folder of its own.
    mkdir -p "$WORK/program/real"
    cp "$WORK/program/adventskalender" "$WORK/program/real/"
    printf '#!/bin/sh\nexec "%s" %s\n' "$WORK/program/real/adventskalender" "$option" >"$WORK/program/adventskalender"
    start_calendar "2026-12-07 10:00:00"
    window_shot "with$option"
    stop_calendar
    mv "$WORK/program/real/adventskalender" "$WORK/program/adventskalender"
    differing=$(compare -metric AE "$WORK/plain.png" "$WORK/with$option.png" null: 2>&1 || true)
    [[ $differing == 0 ]] || fail "$option changed $differing pixels"
done
echo "e2e: options ignored, unreachable display ends with code 1"
