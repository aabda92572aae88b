# shellcheck shell=bash
# start_xvfb [WxH]: starts Xvfb (by default 1280 x 1024) on a free display, exports DISPLAY and
# sets XVFB_PID; says so and is false when it does not come up within 20 s. Source it.
# With -noreset: by default the server starts anew whenever its last client leaves, and a program
# that connects meanwhile (the calendar starting while a helper's xdotool has just looked for its
# window) is refused, which a busy machine made happen.
start_xvfb() {
    local fifo number
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "${1:-1280x1024}x24" -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
    XVFB_PID=$!
    if ! read -r -t 20 number <"$fifo"; then
        rm -f "$fifo"
        echo "FAIL: Xvfb did not start" >&2
        return 1
    fi
    rm -f "$fifo"
    export DISPLAY=":$number"
}
