#!/bin/sh
# Runs a Windows program under Wine, quietly, in a Wine prefix of its own in the user's cache
# (made on first use). Usage: run_under_wine.sh <program.exe> [arguments]
export WINEPREFIX="${ADVENT_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/adventskalender/wine}"
export WINEDEBUG=-all
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1
fi
exec wine "$@"
