# shellcheck shell=bash
# Helpers for end-to-end tests of the calendar: a private Xvfb display, the program started at a
# fixed date from a folder of its own, and looks at its doors on the screen. Source it; set
# PROGRAM and PICTURES first, and RUN_AS to a user name to start the program as that user (when
# root). A Windows program sets PROGRAM_DIR and PROGRAM_NAME (its folder and file name) and
# LAUNCHER (what runs it: Wine).

# The door table that the build writes beside the pictures: per door its place in the client
# area (left top) and the pictures of its cover and its content.
DOOR_PLACES=("") DOOR_COVERS=("") DOOR_CONTENTS=("")
if [[ -r ${PICTURES:-}/doors.txt ]]; then
    while read -r number left top cover content; do
        DOOR_PLACES[number]="$left $top" DOOR_COVERS[number]=$cover DOOR_CONTENTS[number]=$content
    done <"$PICTURES/doors.txt"
fi
# Beside it, where the calendar stands and how large its client area is: FRAME_CORNER ("x,y"),
# CLIENT_WIDTH and CLIENT_HEIGHT.
read_window_table() {
    local x y
    read -r x y CLIENT_WIDTH CLIENT_HEIGHT <"$1"
    FRAME_CORNER=$x,$y
}
[[ -r ${PICTURES:-}/window.txt ]] && read_window_table "$PICTURES/window.txt"

WORK=$(mktemp -d)
cleanup() {
    stop_calendar
    [[ -n ${XVFB_PID:-} ]] && kill "$XVFB_PID" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# shellcheck source=xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

# Prints every visible window of the program, told by its WM_CLASS instance name (a window
# manager's frame may carry the same title: mutter draws X11 frames in a client of its own).
shown_program_windows() { xdotool search --onlyvisible --classname '^[Aa]dventskalender(\.exe)?$' 2>/dev/null; }

# Prints the program's visible windows with exactly this title; false when there is none.
# "--wait seconds title" waits that long for one.
program_windows() {
    if [[ $1 == --wait ]]; then
        wait_until "$2" program_windows "$3" >/dev/null && program_windows "$3"
        return
    fi
    local window found=1
    for window in $(shown_program_windows); do
        [[ $(xdotool getwindowname "$window" 2>/dev/null) == "$1" ]] && echo "$window" && found=0
    done
    return $found
}

# The program's visible windows with exactly this title, one a line: "x,y wxh cx,cy cwxch", the
# outer corner and size, then the client area's corner and size. On X11 both are the window's own
# (a frame is the window manager's); wine_session.sh gives Windows' view instead.
list_windows() {
    local window X Y WIDTH HEIGHT
    for window in $(program_windows "$1"); do
        eval "$(xdotool getwindowgeometry --shell "$window" 2>/dev/null)" || continue
        echo "$X,$Y ${WIDTH}x$HEIGHT $X,$Y ${WIDTH}x$HEIGHT"
    done
}

# Number of the program's visible windows with exactly this title.
count_windows() {
    list_windows "$1" | wc -l
}

# Reads one line of list_windows into FRAME_X, FRAME_Y, CX, CY, CW, CH.
read_window() {
    local frame size client area
    read -r frame size client area <<<"$1"
    FRAME_X=${frame%,*} FRAME_Y=${frame#*,} CX=${client%,*} CY=${client#*,} CW=${area%x*} CH=${area#*x}
}

# Where start_calendar puts the program's copy, its name there, and what starts it (Wine's
# session sets these).
PROGRAM_DIR=$WORK/program PROGRAM_NAME=adventskalender LAUNCHER=()
# Runs the command every 0.1 s until it succeeds, for at most the given seconds; false if it never does.
wait_until() {
    local seconds=$1 tries
    shift
    for ((tries = seconds * 10; tries > 0; tries--)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
windows_are() { [[ $(count_windows "$1") == "$2" ]]; }

# How many windows of the program are shown (the menu's drop-down is one).
shown_windows() { shown_program_windows | wc -l; }
more_shown_than() { (($(shown_windows) > $1)); }
# Chooses an entry of the calendar's menu by its access keys, as a person types them, with the
# calendar window given focus first: Alt+A, and the entry's key once the drop-down is there; false
# when no drop-down comes.
choose_from_menu() {
    local before
    before=$(shown_windows)
    xdotool key --window "$1" alt+a
    wait_until 5 more_shown_than "$before" || return 1
    xdotool key "$2"
}

# The frame's outer top-left corner of an X11 window and the frame's left and top extents:
# "x,y left,top". Fails when the window manager announces no frame.
frame_corner() {
    local extents x y left top
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    [[ $extents =~ ^[0-9]+\ [0-9]+\ [0-9]+\ [0-9]+$ ]] || fail "no frame extents for window $1"
    read -r left _ top _ <<<"$extents"
    x=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left X: *//p')
    y=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left Y: *//p')
    echo "$((x - left)),$((y - top)) $left,$top"
}

# Inside a desktop session on X11: starts the program the given number of times and writes where
# its frame corner was once the first showing settled ($WORK/corners, "start n: x,y"); on the
# first start also the calendar's allowed actions ($WORK/actions) and the doubled centres of the
# calendar's and the Info window's outer frames ($WORK/centres).
record_frame_corners() {
    local starts=$1 program=$2 start calendar info window extents left right top bottom
    for ((start = 1; start <= starts; start++)); do
        QT_QPA_PLATFORM=xcb LC_ALL=de_DE.UTF-8 "$program" >>"$WORK/program.log" 2>&1 &
        app=$!
        calendar=$(program_windows --wait 20 Adventskalender | head -n 1)
        corner_in_place() { [[ $(frame_corner "$calendar") == "$FRAME_CORNER "* ]]; }
        # In place once the first showing settles, and still there after: the window's own watch
        # keeps its corner for 2 s after the frame comes, and the wait outlasts that.
        if wait_until 5 corner_in_place && sleep 2.5 && corner_in_place; then
            echo "start $start: $FRAME_CORNER" >>"$WORK/corners"
        else
            echo "start $start: $(frame_corner "$calendar" | cut -d' ' -f1)" >>"$WORK/corners"
        fi
        if ((start == 1)); then
            xprop -id "$calendar" _NET_WM_ALLOWED_ACTIONS >"$WORK/actions"
            xdotool windowactivate --sync "$calendar"
            choose_from_menu "$calendar" i
            info=$(program_windows --wait 10 Info | head -n 1)
            wait_until 10 settled xdotool getwindowgeometry "$info"
            for window in "$calendar" "$info"; do
                eval "$(xdotool getwindowgeometry --shell "$window")"
                extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
                read -r left right top bottom <<<"$extents"
                echo "$(((X - left) * 2 + WIDTH + left + right)) $(((Y - top) * 2 + HEIGHT + top + bottom))"
            done >"$WORK/centres"
        fi
        kill "$app" 2>/dev/null || true
        wait "$app" 2>/dev/null || true
    done
}

# Checks what record_frame_corners wrote: the corner at FRAME_CORNER in every start, and Info
# centred over the calendar.
check_frame_corners() {
    local starts=$1 misplaced cx cy ix iy
    misplaced=$(grep -vc ": $FRAME_CORNER\$" "$WORK/corners" || true)
    ((misplaced == 0 && $(wc -l <"$WORK/corners") == starts)) ||
        fail "the frame corner was elsewhere in $misplaced of $starts starts: $(grep -v ": $FRAME_CORNER\$" "$WORK/corners" | tr '\n' ' ')"
    { read -r cx cy; read -r ix iy; } <"$WORK/centres"
    ((cx - ix <= 2 && ix - cx <= 2 && cy - iy <= 2 && iy - cy <= 2)) ||
        fail "the Info window is not centred over the calendar (doubled centres $ix,$iy and $cx,$cy)"
}

# Starts Xvfb for a session script's window manager or compositor; enter_session exports it.
start_session_display() {
    start_xvfb || exit 1
    mkdir -p "$WORK"
    echo "$DISPLAY" >"$WORK/display"
}

# Inside a session script ("--in-session <work folder> <program copy>"): takes over the work
# folder (WORK) and the program copy (PROGRAM_COPY), and gives the user a runtime folder and a
# home there, and the display of start_session_display if there is one.
enter_session() {
    trap - EXIT
    rm -rf "$WORK"
    WORK=$2 PROGRAM_COPY=$3
    read_window_table "$WORK/window.txt"
    export XDG_RUNTIME_DIR=$WORK/run HOME=$WORK/home
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    if [[ -f $WORK/display ]]; then
        DISPLAY=$(cat "$WORK/display")
        export DISPLAY
    fi
}

# Runs a desktop session script as an ordinary user (nobody, when root) on a D-Bus bus of its own,
# for at most the given seconds: "<script> --in-session <work folder> <program copy>", where the
# program copy and a copy of the test scripts lie in the work folder, which that user owns (the
# project may be in a home folder only its owner may enter). False when the script fails.
run_in_session() {
    local seconds=$1 script=$2 as_user=() tests
    tests=$(cd "$(dirname "$script")/.." && pwd)
    mkdir -p "$WORK/program" "$WORK/home" "$WORK/tests"
    # shellcheck disable=SC2153 # PROGRAM is the sourcing script's
    cp "$PROGRAM" "$WORK/program/adventskalender"
    cp "$PICTURES/window.txt" "$WORK/window.txt"
    cp -r "$tests/e2e" "$tests/support" "$WORK/tests/"
    script=$WORK/tests/e2e/$(basename "$script")
    chmod 755 "$WORK"
    if ((EUID == 0)); then
        chown -R nobody "$WORK"
        as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    timeout "$seconds" "${as_user[@]}" env -u DISPLAY -u WAYLAND_DISPLAY HOME="$WORK/home" \
        dbus-run-session -- "$script" --in-session "$WORK" "$WORK/program/adventskalender" >"$WORK/session.log" 2>&1
}

# run_in_session for a script that writes "done" to $WORK/result when it has seen all it looks
# for, or what went wrong; fails the test with that.
run_session() {
    run_in_session "$1" "$2" || fail "the session failed: $(tail -n 5 "$WORK/session.log")"
    [[ $(cat "$WORK/result" 2>/dev/null) == "done" ]] ||
        fail "$(cat "$WORK/result" 2>/dev/null || tail -n 5 "$WORK/session.log")"
}

# Sets FIXED_TIME to the environment that starts a program at the given local time: libfaketime
# preloaded (ahead of the sanitizer runtime in sanitizer builds); files keep their real times
# (Wine compares them to decide whether its prefix is current).
fixed_time() {
    local faketime_library
    faketime_library=$(find /usr/lib -name libfaketime.so.1 -print -quit)
    [[ -n $faketime_library ]] || fail "libfaketime is not installed"
    FIXED_TIME=(ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" LD_PRELOAD="$faketime_library"
        FAKETIME="@$1" FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1)
}

# Starts the program (a copy in its own folder, where it keeps Daten.ini) at the given local
# time, waits for its window and finds its client area.
start_calendar() {
    mkdir -p "$PROGRAM_DIR"
    [[ -x $PROGRAM_DIR/$PROGRAM_NAME ]] || cp "$PROGRAM" "$PROGRAM_DIR/$PROGRAM_NAME"
    fixed_time "$1"
    local as_user=()
    if [[ -n ${RUN_AS:-} && $EUID == 0 ]]; then
        mkdir -p "$WORK/home"
        chown "$RUN_AS" "$WORK/home"
        as_user=(setpriv --reuid="$RUN_AS" --regid="$(id -g "$RUN_AS")" --clear-groups -- env HOME="$WORK/home")
    fi
    # libfaketime is preloaded into the program only, after any change of user.
    "${as_user[@]}" env "${FIXED_TIME[@]}" LC_ALL="${LC_ALL:-C}" "${LAUNCHER[@]}" "$PROGRAM_DIR/$PROGRAM_NAME" &
    APP_PID=$!
    find_calendar_window "${START_TIMEOUT:-20}" || fail "the calendar window did not appear"
}

# True once a command's output is the same three times in a row, 0.2 s apart: a window whose place
# and size have settled (a window manager frames and places a new window in steps).
settled() {
    local now tries
    now=$("$@")
    for tries in 1 2; do
        sleep 0.2
        [[ $("$@") == "$now" ]] || return 1
    done
}

# Waits up to the given seconds for the calendar window (the one as wide as the client area), its
# place settled, and finds its client area (at the bottom, under the menu bar) and its outer
# corner; false when it does not appear.
find_calendar_window() {
    local deadline=$((SECONDS + $1)) line
    while ((SECONDS < deadline)); do
        settled list_windows Adventskalender || continue
        while read -r line; do
            [[ -n $line ]] || continue
            read_window "$line"
            if ((CW == CLIENT_WIDTH)); then
                CLIENT_LEFT=$CX CLIENT_TOP=$((CY + CH - CLIENT_HEIGHT))
                WINDOW_X=$FRAME_X WINDOW_Y=$FRAME_Y WINDOW_WIDTH=$CW
                return 0
            fi
        done <<<"$(list_windows Adventskalender)"
        sleep 0.1
    done
    return 1
}

stop_calendar() {
    if [[ -n ${APP_PID:-} ]]; then
        kill "$APP_PID" 2>/dev/null || true
        wait "$APP_PID" 2>/dev/null || true
        APP_PID=
    fi
}

click_door() {
    [[ -n ${DOOR_PLACES[$1]:-} ]] || fail "door $1 is not in the door table ($PICTURES/doors.txt)"
    local place
    read -r -a place <<<"${DOOR_PLACES[$1]}"
    xdotool mousemove $((CLIENT_LEFT + place[0] + 50)) $((CLIENT_TOP + place[1] + 50)) click 1
    wait_until 10 click_answered "$1" || fail "door $1 neither opened nor showed a box after a click"
}
# The program has answered a click on door N: the door shows its content, or a box is open.
click_answered() { door_shows "$1" "${DOOR_CONTENTS[$1]}" || (($(count_windows Adventskalender) > 1)); }

# True when door N shows the named picture of the build (its cover closed, its content open).
door_shows() {
    local place shot="$WORK/door$1.png" differing
    read -r -a place <<<"${DOOR_PLACES[$1]}"
    import -window root -crop "100x100+$((CLIENT_LEFT + place[0]))+$((CLIENT_TOP + place[1]))" +repage "$shot"
    differing=$(compare -metric AE -fuzz 12% "$shot" "$PICTURES/$2" null: 2>&1 || true)
    [[ $differing =~ ^[0-9]+$ ]] && ((differing < 300))
}
door_closed() { door_shows "$1" "${DOOR_COVERS[$1]}"; }
door_open() { wait_until 5 door_shows "$1" "${DOOR_CONTENTS[$1]}"; }

# Reads the text of a screen area ("WxH+X+Y"), enlarged for the OCR engine, in the given OCR
# language (default English); blanks and line ends are dropped.
read_screen() {
    import -window root -crop "$1" +repage "$WORK/area.png"
    convert "$WORK/area.png" -resize 600% "$WORK/area4.png"
    tesseract "$WORK/area4.png" - --psm 7 -l "${2:-eng}" 2>/dev/null | tr -d ' \n\f'
}

# Finds the message box open over the calendar by its title (a window of another width): BOX_X,
# BOX_Y, BOX_WIDTH of its client area; false when there is none.
find_message_box() {
    local line
    while read -r line; do
        [[ -n $line ]] || continue
        read_window "$line"
        if ((CW != CLIENT_WIDTH)); then
            BOX_X=$CX BOX_Y=$CY BOX_WIDTH=$CW
            return 0
        fi
    done <<<"$(list_windows Adventskalender)"
    return 1
}

