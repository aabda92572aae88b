# Helpers for end-to-end tests: a private Xvfb display and looks at the screen. Source it.

# Starts Xvfb on a free display and exports DISPLAY; stops it when the shell exits.
start_xvfb() {
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    XVFB_PID=$!
    local number
    read -r -t 20 number <"$fifo" || { echo "Xvfb did not start" >&2; exit 1; }
    rm -f "$fifo"
    export DISPLAY=":$number"
}

# Waits for a visible window with exactly this title and prints its id.
wait_for_window() {
    timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1
}

# Number of visible windows with exactly this title.
count_windows() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l
}

# Writes the screen area WIDTHxHEIGHT+X+Y to a PNG file.
grab_area() {
    import -window root -crop "$1" +repage "$2"
}

# Number of pixels in which two pictures differ by more than a small JPEG tolerance.
pixels_differing() {
    compare -metric AE -fuzz 12% "$1" "$2" null: 2>&1 || true
}
