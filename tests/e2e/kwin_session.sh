#!/bin/bash
# KDE's window manager on X11: KWin with its Breeze frame, as an ordinary user on its own D-Bus
# bus. In ten starts of ten the calendar's frame corner is at (188, 296), its frame offers no
# maximise, and the Info window is centred over the calendar.
# Usage: kwin_session.sh <adventskalender executable> <folder of the painted pictures>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
STARTS=10

if [[ ${1:-} == --in-session ]]; then
    # shellcheck source=../support/calendar_session.sh
    source "$HERE/../support/calendar_session.sh"  # the session helpers
    enter_session "$@"
    kwin_x11 >"$WORK/kwin.log" 2>&1 &
    KWIN=$!
    app=
    # Whatever happens, nothing is left running (KWin has D-Bus start its shortcut service).
    trap 'kill $app $KWIN 2>/dev/null || true; pkill -u "$(id -u)" -x kglobalaccel5 || true' EXIT
    kwin_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    wait_until 30 kwin_up || { echo "KWin did not come up" >"$WORK/result"; exit 0; }
    record_frame_corners "$STARTS" "$PROGRAM_COPY"
    echo "done" >"$WORK/result"
    exit 0
fi

PROGRAM=$1 PICTURES=$2
# shellcheck source=../support/calendar_session.sh
source "$HERE/../support/calendar_session.sh"
for tool in kwin_x11 dbus-run-session setpriv xdotool xprop xwininfo; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
start_session_display
run_session 360 "$0"
check_frame_corners "$STARTS"
grep -q _NET_WM_ACTION_MINIMIZE "$WORK/actions" || fail "KWin offers no minimise: $(cat "$WORK/actions")"
! grep -q _NET_WM_ACTION_MAXIMIZE "$WORK/actions" || fail "KWin offers maximise: $(cat "$WORK/actions")"
echo "e2e: under KWin on X11 the frame corner was at $FRAME_CORNER in $STARTS of $STARTS starts; no maximise; Info centred"
