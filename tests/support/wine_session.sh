# shellcheck shell=bash
# Helpers for end-to-end tests of the Windows program under Wine: a Wine prefix of the test's own
# (a new Windows user, removed at the end) whose windows live on a Wine desktop filling the
# screen, where Wine draws captions and frames itself, as Windows does. Windows are found through
# Windows' own view of them (window_list.exe): this file replaces calendar_session.sh's
# list_windows, which looks at X windows, and every helper that finds windows goes through it.
# Source it after calendar_session.sh, with WINDOW_LIST set to window_list.exe.
command -v wine >/dev/null || fail "wine is not installed"
RUN_UNDER_WINE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/run_under_wine.sh
export ADVENT_WINEPREFIX=$WORK/wine WINEPREFIX=$WORK/wine WINEDEBUG=-all
LAUNCHER=("$RUN_UNDER_WINE")
START_TIMEOUT=60  # a program's first start in a new prefix takes a while

wine_cleanup() {
    stop_calendar
    wineserver -k 2>/dev/null || true
    cleanup
}
trap wine_cleanup EXIT

# Xvfb of the given size (by default 1280x1024), and the prefix made (outside any fixed date) with
# one Wine desktop of the screen's size.
start_wine_desktop() {
    start_xvfb "${1:-1280x1024}"
    wine_desktop "${1:-1280x1024}"
}

# Wine's desktop of the given size ("WxH") at the given density (dots per inch, by default 96,
# as Windows' Settings app sets it for a scale), for the programs started next.
wine_desktop() {
    # One server of its own for the three (it stays 10 s after the last, and no other server is
    # still ending): a program started while the last one's server shuts down is killed with it,
    # which a busy machine made happen. Wine's reg has failed once in a new prefix on a busy
    # machine (the cause unseen): it is tried three times, each with a fresh server, and what it
    # printed is shown if all fail.
    local tries
    mkdir -p "$WINEPREFIX"
    for tries in 1 2 3; do
        wineserver -k 2>/dev/null || true
        wineserver -w
        wineserver -p10
        {
            "$RUN_UNDER_WINE" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f &&
                "$RUN_UNDER_WINE" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$1" /f &&
                "$RUN_UNDER_WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "${2:-96}" /f
        } >"$WORK/wine_settings.log" 2>&1 && break
        ((tries < 3)) || fail "Wine cannot make its prefix: $(tail -n 5 "$WORK/wine_settings.log")"
        echo "Wine's reg failed (try $tries): $(tail -n 5 "$WORK/wine_settings.log")" >&2
    done
    wineserver -k  # the settings hold for the next start
    wineserver -w
}

# The visible windows titled $1 as Windows shows them: "x,y wxh cx,cy cwxch" (frame and client).
list_windows() {
    "$RUN_UNDER_WINE" "$WINDOW_LIST" "$1" 2>/dev/null | tr -d '\r'
}
