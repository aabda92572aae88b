#!/bin/bash
# GNOME's window manager: mutter, headless, with XWayland, as an ordinary user. mutter announces
# its frame (_NET_FRAME_EXTENTS) without a move the program is told of; in ten starts of ten the
# calendar's frame corner is at (188, 296), and the Info window is centred over the calendar.
# Usage: mutter_session.sh <adventskalender executable> <folder of the painted pictures>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
STARTS=10

if [[ ${1:-} == --in-session ]]; then
    source "$HERE/calendar_session.sh"  # for wait_until and frame_corner
    trap - EXIT
    rm -rf "$WORK"
    WORK=$2 PROGRAM_COPY=$3
    export XDG_RUNTIME_DIR=$WORK/run HOME=$WORK/home
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    mutter --headless --wayland --virtual-monitor 1280x1024 --wayland-display=advent-mutter \
        >"$WORK/mutter.log" 2>&1 &
    MUTTER=$!
    app=
    # Whatever happens, nothing is left running.
    trap 'kill $app $MUTTER 2>/dev/null || true' EXIT
    xwayland_up() {
        XAUTHORITY=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -n 1)
        DISPLAY=$(sed -n "s/.*Using public X11 display \(:[0-9]*\).*/\1/p" "$WORK/mutter.log" | head -n 1)
        [[ -n $XAUTHORITY && -n $DISPLAY ]] && xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
    }
    export XAUTHORITY DISPLAY
    wait_until 30 xwayland_up || { echo "mutter with XWayland did not come up" >"$WORK/result"; exit 0; }
    for ((start = 1; start <= STARTS; start++)); do
        QT_QPA_PLATFORM=xcb LC_ALL=de_DE.UTF-8 "$PROGRAM_COPY" >>"$WORK/program.log" 2>&1 &
        app=$!
        calendar=$(timeout 20 xdotool search --sync --onlyvisible --name '^Adventskalender$' | head -n 1)
        corner_in_place() { [[ $(frame_corner "$calendar") == "188,296 "* ]]; }
        # In place once the first showing settles, and still there after.
        if wait_until 5 corner_in_place && sleep 2.5 && corner_in_place; then
            echo "start $start: 188,296" >>"$WORK/corners"
        else
            echo "start $start: $(frame_corner "$calendar" | cut -d' ' -f1)" >>"$WORK/corners"
        fi
        if ((start == 1)); then
            xdotool windowactivate --sync "$calendar" key --window "$calendar" alt+a
            sleep 0.5
            xdotool key i
            info=$(timeout 10 xdotool search --sync --onlyvisible --name '^Info$' | head -n 1)
            sleep 1
            for window in "$calendar" "$info"; do
                eval "$(xdotool getwindowgeometry --shell "$window")"
                extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
                read -r left right top bottom <<<"$extents"
                # The centre of the outer frame.
                echo "$(((X - left) * 2 + WIDTH + left + right)) $(((Y - top) * 2 + HEIGHT + top + bottom))"
            done >"$WORK/centres"
        fi
        kill "$app" 2>/dev/null || true
        wait "$app" 2>/dev/null || true
    done
    echo done >"$WORK/result"
    exit 0
fi

PROGRAM=$1 PICTURES=$2
source "$HERE/calendar_session.sh"
for tool in mutter Xwayland dbus-run-session setpriv xdotool xprop xwininfo; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
run_in_session 200 "$0" || fail "the session failed: $(tail -n 5 "$WORK/session.log")"
[[ $(cat "$WORK/result" 2>/dev/null) == done ]] ||
    fail "$(cat "$WORK/result" 2>/dev/null || tail -n 5 "$WORK/session.log")"
misplaced=$(grep -vc ': 188,296$' "$WORK/corners" || true)
((misplaced == 0 && $(wc -l <"$WORK/corners") == STARTS)) ||
    fail "the frame corner was elsewhere in $misplaced of $STARTS starts: $(grep -v ': 188,296$' "$WORK/corners" | tr '\n' ' ')"

{ read -r cx cy; read -r ix iy; } <"$WORK/centres"
((cx - ix <= 2 && ix - cx <= 2 && cy - iy <= 2 && iy - cy <= 2)) ||
    fail "the Info window is not centred over the calendar (doubled centres $ix,$iy and $cx,$cy)"
echo "e2e: under mutter with XWayland the frame corner was at 188,296 in $STARTS of $STARTS starts; Info centred"
