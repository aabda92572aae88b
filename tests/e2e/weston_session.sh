#!/bin/bash
# Natively on weston, whose windows get Qt's own title bar with a maximise button: a click on that
# button, on the calendar, the refusal box and Info, leaves each window at its size and the program
# running (weston ends a client that does not take a maximised size it has answered with).
# weston runs in a window on Xvfb, so xdotool clicks as a person would; weston-debug tells where
# the compositor put each window.
# Usage: weston_session.sh <adventskalender executable> <folder of the painted pictures>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)

if [[ ${1:-} == --in-session ]]; then
    # shellcheck source=../support/calendar_session.sh
    source "$HERE/../support/calendar_session.sh"  # the session helpers
    enter_session "$@"
    weston --debug --backend=x11-backend.so --width=1000 --height=800 --socket=advent-weston \
        >"$WORK/weston.log" 2>&1 &
    WESTON=$!
    app=
    trap 'kill $app $WESTON 2>/dev/null || true' EXIT
    export WAYLAND_DISPLAY=advent-weston QT_QPA_PLATFORM=wayland
    # What weston shows where: its views, each with a line of its position after it.
    scene_graph() { timeout 5 weston-debug scene-graph 2>/dev/null; }
    # The outer corners of the toplevel windows with this title, one "left top right bottom" a line.
    windows() {
        scene_graph | grep -A1 "top-level window '$1'" | sed -n 's/.*position: (\([0-9]*\), \([0-9]*\)) -> (\([0-9]*\), \([0-9]*\)).*/\1 \2 \3 \4/p'
    }
    windows_up() { [[ $(windows Adventskalender | wc -l) == "$1" ]]; }
    # Whether weston has the pointer at this point: the cursor it shows has its corner less than
    # 32 px up and left of it.
    pointer_at() {
        local x y
        read -r x y < <(scene_graph | grep -A1 'role wl_pointer-cursor' |
            sed -n 's/.*position: (\(-\{0,1\}[0-9]*\), \(-\{0,1\}[0-9]*\)).*/\1 \2/p') || return 1
        ((x <= $1 && x > $1 - 32 && y <= $2 && y > $2 - 32))
    }
    # A click as a person makes it: the pointer there first, where weston shows it, then the button.
    # Weston's pointer follows the X pointer's moves from where it last entered weston's window; on
    # a busy machine it can miss the first entry and stay in its corner (a click there opens a
    # terminal), so every move comes in from outside that window (Xvfb's screen is larger).
    move_pointer() { xdotool mousemove 1100 900 mousemove "$1" "$2" && pointer_at "$1" "$2"; }
    click_at() {
        wait_until 5 move_pointer "$1" "$2" ||
            { echo "weston did not take the pointer to $1,$2" >"$WORK/result"; return 1; }
        xdotool click 1
    }
    # Qt's title bar: the maximise button's centre is 40 px left of the right edge, 15 px down.
    # Then the program must still run, 1.5 s on: what is tested is that weston does not end it.
    click_maximise() {
        click_at $(($3 - 40)) $(($2 + 15)) || return 1
        sleep 1.5
        kill -0 "$app" 2>/dev/null ||
            echo "the program ended after the $4's maximise button: $(tail -n 2 "$WORK/program.log" | tr '\n' ' ')" >"$WORK/result"
        kill -0 "$app" 2>/dev/null
    }
    wait_until 20 test -S "$XDG_RUNTIME_DIR/advent-weston" || { echo "weston did not start" >"$WORK/result"; exit 0; }
    fixed_time "2026-12-07 10:00:00"
    env "${FIXED_TIME[@]}" LC_ALL=de_DE.UTF-8 "$PROGRAM_COPY" >"$WORK/program.log" 2>&1 &
    app=$!
    wait_until 20 windows_up 1 || { echo "the calendar did not appear" >"$WORK/result"; exit 0; }
    wait_until 10 settled windows Adventskalender
    read -r left top right bottom <<<"$(windows Adventskalender)"
    echo "$left $top $right $bottom" >"$WORK/calendar"
    click_maximise "$left" "$top" "$right" calendar || exit 0
    windows Adventskalender >"$WORK/calendar-after"
    # Door 8 (the client area lies under a 30 px title bar and a 19 px menu bar, 3 px in).
    read -r door_left door_top <"$WORK/door8"
    click_at $((left + 3 + door_left + 50)) $((top + 30 + 19 + door_top + 50)) || exit 0
    wait_until 10 windows_up 2 || { echo "no refusal box on door 8" >"$WORK/result"; exit 0; }
    wait_until 10 settled windows Adventskalender
    box=$(windows Adventskalender | grep -vx "$left $top $right $bottom" | head -n 1)
    echo "$box" >"$WORK/box"
    read -r box_left box_top box_right _ <<<"$box"
    click_maximise "$box_left" "$box_top" "$box_right" "refusal box" || exit 0
    windows Adventskalender >"$WORK/box-after"
    # The box closed with Enter, then Info from the menu: "Adventskalender" on the menu bar, "Info"
    # as its first item.
    xdotool key Return
    wait_until 10 windows_up 1 || { echo "the refusal box did not close" >"$WORK/result"; exit 0; }
    click_at $((left + 35)) $((top + 42)) || exit 0
    menu_open() { scene_graph | grep -q 'role xdg_popup'; }
    wait_until 5 menu_open || { echo "the menu did not open" >"$WORK/result"; exit 0; }
    click_at $((left + 45)) $((top + 62)) || exit 0
    info_up() { [[ -n $(windows Info) ]]; }
    wait_until 10 info_up || { echo "no Info window from the menu" >"$WORK/result"; exit 0; }
    wait_until 10 settled windows Info
    windows Info >"$WORK/info"
    read -r info_left info_top info_right _ <"$WORK/info"
    # A click on its texts (not the e-mail line) makes it the active window: weston passes a click
    # on an inactive window's title bar on as a focus change only.
    click_at $((info_left + 153)) $((info_top + 99)) || exit 0
    sleep 0.5
    click_maximise "$info_left" "$info_top" "$info_right" "Info window" || exit 0
    windows Info >"$WORK/info-after"
    echo "done" >"$WORK/result"
    exit 0
fi

PROGRAM=$1 PICTURES=$2
# shellcheck source=../support/calendar_session.sh
source "$HERE/../support/calendar_session.sh"
for tool in weston weston-debug dbus-run-session setpriv xdotool; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
start_session_display
[[ -n ${DOOR_PLACES[8]:-} ]] || fail "door 8 is not in the door table ($PICTURES/doors.txt)"
echo "${DOOR_PLACES[8]}" >"$WORK/door8"
run_session 360 "$0"
calendar=$(cat "$WORK/calendar")
grep -qx "$calendar" "$WORK/calendar-after" ||
    fail "the calendar moved or changed size after its maximise button: $calendar, then $(cat "$WORK/calendar-after")"
grep -qx "$(cat "$WORK/box")" "$WORK/box-after" ||
    fail "the refusal box moved or changed size after its maximise button: $(cat "$WORK/box"), then $(cat "$WORK/box-after")"
grep -qx "$(cat "$WORK/info")" "$WORK/info-after" ||
    fail "the Info window moved or changed size after its maximise button: $(cat "$WORK/info"), then $(cat "$WORK/info-after")"
read -r left top right bottom <<<"$calendar"
((right - left == 807 && bottom - top == 671)) || fail "the calendar is $((right - left))x$((bottom - top)) with Qt's title bar"
echo "e2e: natively on weston the maximise buttons of the calendar, the refusal box and Info change nothing; the program runs on"
