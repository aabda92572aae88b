#!/bin/bash
# Natively on Wayland: sway without XWayland, headless, as an ordinary user, with a screen
# reader's view (AT-SPI). The calendar comes up at its fixed size as a floating window that the
# compositor places; a door's press action opens door 5 on 7 December and records it; on door 8
# it shows the refusal box as a dialog of the calendar, centred over it; at scale 2 the doors are
# drawn from the double-size pictures.
# Usage: wayland_session.sh <adventskalender executable> <folder of the painted pictures>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)

# Inside the session (its own D-Bus bus, as the ordinary user): drives sway and the program and
# leaves what it saw in the work folder for the checks below.
if [[ ${1:-} == --in-session ]]; then
    # shellcheck source=../support/calendar_session.sh
    source "$HERE/../support/calendar_session.sh"  # the session helpers
    enter_session "$@"
    # sway's headless outputs are buffers in POSIX shared memory (a chroot may lack the tmpfs).
    [[ -w /dev/shm ]] || { echo "/dev/shm is not writable for $(id -un): sway cannot make its outputs" >&2; exit 1; }
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman sway -c "$WORK/sway.conf" \
        >"$WORK/sway.log" 2>&1 &
    SWAY=$!
    APP=
    # Whatever happens, nothing is left running.
    trap 'kill $APP $SWAY 2>/dev/null || true' EXIT
    for _ in $(seq 100); do
        SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock 2>/dev/null || true)
        [[ -n $SWAYSOCK ]] && break
        sleep 0.1
    done
    export SWAYSOCK WAYLAND_DISPLAY=wayland-1 XDG_SESSION_TYPE=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    unset DISPLAY QT_QPA_PLATFORM
    fixed_time "2026-12-07 10:00:00"
    start() {
        env "${FIXED_TIME[@]}" LC_ALL=de_DE.UTF-8 "$PROGRAM_COPY" >>"$WORK/program.log" 2>&1 &
        APP=$!
        for _ in $(seq 100); do
            swaymsg -t get_tree | grep -q '"name": "Adventskalender"' && return
            sleep 0.1
        done
    }
    tree() { swaymsg -t get_tree; }
    # Both the calendar and its refusal box shown (each floats).
    box_shown() { (($(tree | grep -c '"type": "floating_con"') == 2)); }
    start
    wait_until 10 settled tree
    tree >"$WORK/started.json"
    "$HERE/../support/press_door.py" 5 && echo pressed >"$WORK/pressed5"
    "$HERE/../support/press_door.py" 8 && echo pressed >"$WORK/pressed8"
    wait_until 10 box_shown && wait_until 10 settled tree
    tree >"$WORK/refused.json"
    kill "$APP" 2>/dev/null || true
    wait "$APP" || true
    swaymsg output HEADLESS-1 scale 2 >/dev/null
    start
    wait_until 10 settled tree
    tree >"$WORK/scale2.json"
    grim "$WORK/scale2.png"
    exit 0
fi

PROGRAM=$1 PICTURES=$2
# shellcheck source=../support/calendar_session.sh
source "$HERE/../support/calendar_session.sh"
for tool in sway swaymsg grim dbus-run-session setpriv compare; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || fail "python3-pyatspi is not installed"
cat >"$WORK/sway.conf" <<'CONF'
output HEADLESS-1 resolution 1280x1024 scale 1
default_border normal
CONF
run_in_session 360 "$0" || fail "the session failed: $(tail -n 5 "$WORK/session.log")"

# The windows sway shows, one per line: name, floating or tiled, outer x y width height, then
# the window's own width and height.
windows() {
    /usr/bin/python3 - "$1" <<'PY'
import json, sys
def walk(node):
    if node.get("name") and node.get("type") in ("con", "floating_con"):
        r, w = node["rect"], node["window_rect"]
        print(node["name"], "floating" if node["type"] == "floating_con" else "tiled",
              r["x"], r["y"], r["width"], r["height"], w["width"], w["height"])
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(open(sys.argv[1])))
PY
}
[[ -s $WORK/started.json ]] || fail "the calendar did not come up: $(tail -3 "$WORK/program.log" "$WORK/sway.log")"
read -r name kind x y width height inner_width inner_height <<<"$(windows "$WORK/started.json")"
[[ $name == Adventskalender ]] || fail "no calendar window on Wayland: $(tail -3 "$WORK/program.log")"
# Floating at its own size: a fixed-size window that sway neither tiles nor stretches.
[[ $kind == floating && ${inner_width}x$inner_height == 801x638 ]] ||
    fail "the calendar is $kind at ${inner_width}x$inner_height, not floating at 801x638"

[[ -f $WORK/pressed5 ]] || fail "door 5's press action could not be done: $(cat "$WORK/session.log")"
[[ $(od -An -c "$WORK/program/Daten.ini" | tr -s ' ') == \
    "$(printf '[Section]\r\nSchl\xfcssel5=5\r\n' | od -An -c | tr -s ' ')" ]] ||
    fail "door 5 was not recorded: $(od -c "$WORK/program/Daten.ini")"
[[ -f $WORK/pressed8 ]] || fail "door 8's press action could not be done"
mapfile -t shown < <(windows "$WORK/refused.json")
((${#shown[@]} == 2)) || fail "door 8 on 7 December showed no refusal box: ${shown[*]}"
read -r _ _ bx by bwidth bheight _ <<<"${shown[1]}"
# sway centres a dialog over the window it belongs to (its transient parent).
{ ((bx + bwidth / 2 - (x + width / 2) <= 1 && x + width / 2 - (bx + bwidth / 2) <= 1)) &&
    ((by + bheight / 2 - (y + height / 2) <= 1 && y + height / 2 - (by + bheight / 2) <= 1)); } ||
    fail "the refusal box at $bx,$by is not centred over the calendar at $x,$y"

# Scale 2: door 1's cover drawn from its double-size picture, not the normal one doubled.
read -r _ _ x y _ _ _ _ <<<"$(windows "$WORK/scale2.json")"
read -r left top <<<"${DOOR_PLACES[1]}"
client_x=$((x + 2)) client_y=$((y + 638 - 619))  # sway's 2 px border; the menu bar above the client
cover=${DOOR_COVERS[1]}
convert "$WORK/scale2.png" -crop "200x200+$((2 * (client_x + left)))+$((2 * (client_y + top)))" +repage "$WORK/door1.png"
convert "$PICTURES/$cover" -filter point -resize 200% "$WORK/doubled.png"
differing() { compare -metric AE -fuzz 12% "$WORK/door1.png" "$1" null: 2>&1 || true; }
sharp=$(differing "$PICTURES/${cover%.jpg}@2x.jpg") doubled=$(differing "$WORK/doubled.png")
[[ $sharp =~ ^[0-9]+$ && $doubled =~ ^[0-9]+$ ]] || fail "could not compare door 1: $sharp / $doubled"
((sharp < 400 && sharp * 4 < doubled)) ||
    fail "door 1 at scale 2 differs from its double-size picture in $sharp pixels, from the doubled one in $doubled"
[[ ${SCREENSHOTS:-} ]] && cp "$WORK/scale2.png" "$SCREENSHOTS/sway-scale2.png"
echo "e2e: natively on sway: floating at 801x638, door 5 pressed and recorded, door 8 refused in a centred dialog, sharp at scale 2 ($sharp / $doubled pixels differ)"
