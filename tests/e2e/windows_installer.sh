#!/bin/bash
# The Windows installer under Wine, as a user without administrator rights runs it silently (/S):
# the program, its licence and the uninstaller in the user's own programs folder, a Start-menu
# shortcut, the entry under "Apps & Features" in the user's registry; the installed program
# starts and records a door beside itself; the uninstaller removes all of it but Daten.ini.
# Usage: windows_installer.sh <build folder> <folder of the painted pictures> <window_list.exe>
set -euo pipefail
BUILD=$1 PICTURES=$2 WINDOW_LIST=$3
# shellcheck source=../support/calendar_session.sh
source "$(dirname "$0")/../support/calendar_session.sh"
# shellcheck source=../support/wine_session.sh
source "$(dirname "$0")/../support/wine_session.sh"
export LC_ALL=de_DE.UTF-8

# The installer as the packaging step makes it.
cpack -G NSIS --config "$BUILD/CPackConfig.cmake" -B "$WORK/package" >"$WORK/cpack.log" 2>&1 ||
    { cat "$WORK/cpack.log" >&2; fail "cpack could not make the installer"; }
setup=$(find "$WORK/package" -maxdepth 1 -name 'Adventskalender-*-win64-setup.exe' -print -quit)
[[ -n $setup ]] || fail "cpack made no Adventskalender-<version>-win64-setup.exe"

start_wine_desktop
# The Unix path of a Windows user folder, named by its environment variable.
user_folder() { "$RUN_UNDER_WINE" winepath -u "$("$RUN_UNDER_WINE" cmd /c echo "%$1%" | tr -d '\r')" | tr -d '\r'; }
folder=$(user_folder LOCALAPPDATA)/Programs/Adventskalender
shortcut="$(user_folder APPDATA)/Microsoft/Windows/Start Menu/Programs/Adventskalender.lnk"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Adventskalender'
registry_value() {
    "$RUN_UNDER_WINE" reg query "$uninstall_key" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}

"$RUN_UNDER_WINE" "$setup" /S || fail "the installer failed"
wineserver -w
for file in Adventskalender.exe LICENSE.txt Deinstallieren.exe; do
    [[ -f $folder/$file ]] || fail "$file is not in $folder"
done
[[ -f $shortcut ]] || fail "no Start-menu shortcut"
[[ $(registry_value DisplayName) == Adventskalender ]] || fail "no uninstall entry named Adventskalender"
[[ $(registry_value DisplayVersion) =~ ^[0-9]+\.[0-9]+ ]] || fail "the uninstall entry has no version"
[[ $(registry_value Publisher) == Tannhelm ]] || fail "the uninstall entry's publisher is '$(registry_value Publisher)'"
[[ $(registry_value DisplayIcon) == *'\Adventskalender.exe,0' ]] || fail "the uninstall entry has no icon"
[[ $(registry_value UninstallString) == *'\Deinstallieren.exe"' ]] || fail "the uninstall entry names no uninstaller"
size=$(registry_value EstimatedSize)
((size > 1000)) || fail "the uninstall entry's size is '$size'"

PROGRAM_DIR=$folder PROGRAM_NAME=Adventskalender.exe
start_calendar "2026-12-07 10:00:00"
click_door 5
door_open 5 || fail "door 5 of the installed program did not open on 7 December"
expected=$(printf '[Section]\r\nSchl\xfcssel5=5\r\n' | od -An -tx1)
[[ $(od -An -tx1 "$folder/Daten.ini" 2>/dev/null) == "$expected" ]] || fail "no Daten.ini with door 5 beside the installed program"

# Beside the running calendar the installer and the uninstaller change nothing: silent, they end
# with exit code 2; asked, they say that it runs and offer to try again or to cancel. The
# uninstaller is started as its entry would be, and waited for (_?= keeps it from copying itself
# away and returning at once).
winepath_of() { "$RUN_UNDER_WINE" winepath -w "$1" | tr -d '\r'; }
state() { sha256sum "$folder"/* "$shortcut" | sed 's/ .*//' | tr '\n' ' '; registry_value UninstallString; }
before=$(state)
code=0
"$RUN_UNDER_WINE" "$setup" /S || code=$?
((code == 2)) || fail "a silent installation beside the running calendar ended with $code, not 2"
code=0
"$RUN_UNDER_WINE" "$folder/Deinstallieren.exe" /S "_?=$(winepath_of "$folder")" || code=$?
((code == 2)) || fail "a silent uninstallation beside the running calendar ended with $code, not 2"
[[ $(state) == "$before" ]] || fail "the installer or the uninstaller changed the installation beside the running calendar"
"$RUN_UNDER_WINE" "$setup" &
setup_pid=$! BOX_TITLE="Installation von Adventskalender"
wait_until 30 windows_are "$BOX_TITLE" 1 || fail "the installer showed no box while the calendar ran"
box_says_it_runs() {  # its first line of text, right of the icon
    read_window "$(list_windows "$BOX_TITLE")"
    box_text=$(read_screen "$((CW - 60))x16+$((CX + 55))+$((CY + 8))")
    [[ $box_text == DerAdventskalender*noch.Bittebeenden* ]]
}
wait_until 20 box_says_it_runs || fail "the installer's box reads '$box_text'"
xdotool key Escape
code=0
wait "$setup_pid" || code=$?
((code == 2)) || fail "the installer, cancelled, ended with $code, not 2"
[[ $(state) == "$before" ]] || fail "the cancelled installer changed the installation"
door_open 5 || fail "the running calendar was harmed"
stop_calendar

"$RUN_UNDER_WINE" "$folder/Deinstallieren.exe" /S || fail "the uninstaller failed"
wineserver -w
for file in Adventskalender.exe LICENSE.txt Deinstallieren.exe; do
    [[ ! -e $folder/$file ]] || fail "the uninstaller left $file"
done
[[ ! -e $shortcut ]] || fail "the uninstaller left the Start-menu shortcut"
! "$RUN_UNDER_WINE" reg query "$uninstall_key" >/dev/null 2>&1 || fail "the uninstaller left the uninstall entry"
[[ $(od -An -tx1 "$folder/Daten.ini" 2>/dev/null) == "$expected" ]] || fail "the uninstaller did not keep Daten.ini"
echo "e2e: installed into $folder (${size} KB), door 5 recorded, uninstalled, Daten.ini kept"
