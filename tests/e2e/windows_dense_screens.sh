#!/bin/bash
# The Windows program under Wine on today's screens, each a Wine desktop of the screen's size less
# its taskbar (48 pixels at 96 dpi, scaled with the density) at the density Windows' Settings app
# sets for a scale (LogPixels). At 96 dpi the frame's corner is at (188, 296), as designed, even
# where the screen cuts the frame off; on a denser screen the whole frame lies on the screen, at
# the scaled corner where it fits there, else moved up and left just enough. The client area keeps
# its size times the scale. Prints the frame's place and the doors wholly on the screen.
# Usage: windows_dense_screens.sh <Adventskalender.exe> <folder of the painted pictures> <window_list.exe>
set -euo pipefail
PROGRAM=$1 PICTURES=$2 WINDOW_LIST=$3
# shellcheck source=../support/calendar_session.sh
source "$(dirname "$0")/../support/calendar_session.sh"
# shellcheck source=../support/wine_session.sh
source "$(dirname "$0")/../support/wine_session.sh"
PROGRAM_DIR="$WORK/program" PROGRAM_NAME=Adventskalender.exe
DESIGNED_WIDTH=$CLIENT_WIDTH DESIGNED_HEIGHT=$CLIENT_HEIGHT
corner_x=${FRAME_CORNER%,*} corner_y=${FRAME_CORNER#*,}
scaled() { echo $((($1 * $2 + 48) / 96)); }  # rounded, as Qt scales a size

# The doors whose 100 x 100 pictures lie wholly inside a screen of the given size.
doors_on_screen() {
    local door place shown=()
    for door in {1..24}; do
        read -r -a place <<<"${DOOR_PLACES[door]}"
        (($(scaled "${place[0]}" "$3") + CLIENT_LEFT >= 0 &&
            CLIENT_LEFT + $(scaled $((place[0] + 100)) "$3") <= $1 &&
            CLIENT_TOP + $(scaled $((place[1] + 100)) "$3") <= $2)) && shown+=("$door")
    done
    echo "${#shown[@]}"
}

start_xvfb 2880x1800 || exit 1
report=()
for screen in 1024x728@96 1920x1032@96 1920x1020@120 1920x1008@144 2880x1704@192; do
    size=${screen%@*} dpi=${screen#*@}
    width=${size%x*} height=${size#*x}
    wine_desktop "$size" "$dpi"
    CLIENT_WIDTH=$(scaled "$DESIGNED_WIDTH" "$dpi") CLIENT_HEIGHT=$(scaled "$DESIGNED_HEIGHT" "$dpi")
    start_calendar "2026-12-07 10:00:00"
    read -r _ frame_size _ <<<"$(list_windows Adventskalender | head -n 1)"
    frame_width=${frame_size%x*} frame_height=${frame_size#*x}
    if ((dpi == 96)); then
        [[ $WINDOW_X,$WINDOW_Y == "$FRAME_CORNER" ]] ||
            fail "at 96 dpi on $size the frame is at $WINDOW_X,$WINDOW_Y, not at $FRAME_CORNER"
    else
        x=$(scaled "$corner_x" "$dpi") y=$(scaled "$corner_y" "$dpi")
        ((y + frame_height > height)) && y=$((height - frame_height))
        ((WINDOW_X + frame_width <= width && WINDOW_Y + frame_height <= height && WINDOW_X >= 0 && WINDOW_Y >= 0)) ||
            fail "at $dpi dpi the frame ${frame_size} at $WINDOW_X,$WINDOW_Y runs off the screen $size"
        ((WINDOW_X - x <= 1 && x - WINDOW_X <= 1 && WINDOW_Y - y <= 1 && y - WINDOW_Y <= 1)) ||
            fail "at $dpi dpi on $size the frame is at $WINDOW_X,$WINDOW_Y, not at $x,$y"
    fi
    import -window root -crop "${size}+0+0" "windows_dense_${dpi}.png"  # kept in the working folder for a look
    report+=("$size at $dpi dpi: frame $frame_size at $WINDOW_X,$WINDOW_Y, $(doors_on_screen "$width" "$height" "$dpi") of 24 doors on the screen")
    stop_calendar
done
printf 'e2e: %s\n' "${report[@]}"
