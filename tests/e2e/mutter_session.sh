#!/bin/bash
# GNOME's window manager: mutter, headless, with XWayland, as an ordinary user. mutter announces
# its frame (_NET_FRAME_EXTENTS) without a move the program is told of; in ten starts of ten the
# calendar's frame corner is at (188, 296), and the Info window is centred over the calendar.
# Usage: mutter_session.sh <adventskalender executable> <folder of the painted pictures>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
STARTS=10

if [[ ${1:-} == --in-session ]]; then
    # shellcheck source=../support/calendar_session.sh
    source "$HERE/../support/calendar_session.sh"  # the session helpers
    enter_session "$@"
    mutter --headless --wayland --virtual-monitor 1280x1024 --wayland-display=advent-mutter \
        >"$WORK/mutter.log" 2>&1 &
    MUTTER=$!
    app=
    # Whatever happens, nothing is left running.
    trap 'kill $app $MUTTER 2>/dev/null || true' EXIT
    xwayland_up() {
        XAUTHORITY=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name '.mutter-Xwaylandauth.*' -print -quit 2>/dev/null)
        DISPLAY=$(sed -n "s/.*Using public X11 display \(:[0-9]*\).*/\1/p" "$WORK/mutter.log" | head -n 1)
        [[ -n $XAUTHORITY && -n $DISPLAY ]] && xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
    }
    export XAUTHORITY DISPLAY
    wait_until 30 xwayland_up || { echo "mutter with XWayland did not come up" >"$WORK/result"; exit 0; }
    record_frame_corners "$STARTS" "$PROGRAM_COPY"
    echo "done" >"$WORK/result"
    exit 0
fi

PROGRAM=$1 PICTURES=$2
# shellcheck source=../support/calendar_session.sh
source "$HERE/../support/calendar_session.sh"
for tool in mutter Xwayland dbus-run-session setpriv xdotool xprop xwininfo; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
run_session 360 "$0"
check_frame_corners "$STARTS"
echo "e2e: under mutter with XWayland the frame corner was at $FRAME_CORNER in $STARTS of $STARTS starts; Info centred"
