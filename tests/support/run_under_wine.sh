#!/bin/sh
# Runs a Windows program under Wine, quietly, in a Wine prefix of its own in the user's cache
# (made on first use, with Debian's Wine fonts linked in: Wine does not find them by itself).
# A program that shows windows (ADVENT_WINE_WINDOWED=1) needs a Wine session begun on this display:
# one begun without a display (a console test's, a killed writer's) cannot create windows, so it is
# waited out first.
# Usage: run_under_wine.sh <program.exe> [arguments]
export WINEPREFIX="${ADVENT_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/adventskalender/wine}"
export WINEDEBUG=-all
[ "${ADVENT_WINE_WINDOWED:-0}" = 1 ] && wineserver -w
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1
fi
fonts="$WINEPREFIX/drive_c/windows/Fonts"
for font in /usr/share/wine/fonts/*; do
    [ -e "$fonts/${font##*/}" ] || ln -sf "$font" "$fonts/" 2>/dev/null || true
done
# The test suite's programs share one prefix, each started when the last has ended. Its server
# waits 10 s for the next one before it shuts down (3 s by default): a program that starts
# while the server is shutting down is killed with the rest, which a busy machine made happen.
[ -z "${ADVENT_WINEPREFIX:-}" ] && { wineserver -p10 2>/dev/null || true; }
exec wine "$@"
