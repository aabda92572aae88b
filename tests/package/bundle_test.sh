#!/bin/bash
# The portable bundle: built with cpack, unpacked into a fresh folder, started there by an
# ordinary user on 7 December; door 5 opened with a click lands in Daten.ini beside the program.
# Usage: bundle_test.sh <build folder> <folder of the painted pictures>
set -euo pipefail
BUILD=$1 PICTURES=$2 PROGRAM=/nonexistent
# shellcheck source=../support/calendar_session.sh
source "$(dirname "$0")/../support/calendar_session.sh"

cpack -G TGZ --config "$BUILD/CPackConfig.cmake" -B "$WORK/cpack" >"$WORK/cpack.log" 2>&1 ||
    { cat "$WORK/cpack.log"; fail "cpack -G TGZ failed"; }
archive=$(ls "$WORK"/cpack/Adventskalender-*.tar.gz)
tar -xzf "$archive" -C "$WORK"
bundle=$(ls -d "$WORK"/Adventskalender-*/)
for file in adventskalender install-menu-entry example.tannhelm.Adventskalender.desktop LICENSE \
    icons/hicolor/16x16/apps/example.tannhelm.Adventskalender.png; do
    [[ -e $bundle/$file ]] || fail "the bundle lacks $file"
done
[[ $(tar -tzf "$archive" | cut -d/ -f1 | sort -u) == "$(basename "$bundle")" ]] ||
    fail "the bundle does not unpack into one folder"

mv "$bundle" "$WORK/program"
chmod 755 "$WORK"
if ((EUID == 0)); then
    RUN_AS=nobody
    chown -R nobody: "$WORK/program"
fi
start_xvfb
start_calendar "2026-12-07 10:00:00"
click_door 5
door_open 5 || fail "door 5 did not open on 7 December"
stop_calendar
expected=$(printf '[Section]\r\nSchl\xfcssel5=5\r\n' | od -An -tx1)
[[ $(od -An -tx1 "$WORK/program/Daten.ini") == "$expected" ]] || fail "Daten.ini beside the program holds other bytes"
[[ $EUID != 0 || $(stat -c %U "$WORK/program/Daten.ini") == nobody ]] || fail "Daten.ini is not the user's"

# The menu entry script adds the entry and every icon for the user, and takes them away again.
data="$WORK/data"
XDG_DATA_HOME=$data "$WORK/program/install-menu-entry" >/dev/null
entry="$data/applications/example.tannhelm.Adventskalender.desktop"
grep -qx "Exec=\"$WORK/program/adventskalender\"" "$entry" || fail "the menu entry does not start the bundle's program"
desktop-file-validate "$entry" || fail "the user's menu entry is not valid"
[[ $(find "$data/icons" -name '*.png' | wc -l) == 8 ]] || fail "not every icon size was added"
XDG_DATA_HOME=$data "$WORK/program/install-menu-entry" --remove >/dev/null
# The desktop's own caches (mimeinfo.cache, icon-theme.cache) may stay.
[[ -z $(find "$data" -type f ! -name '*.cache') ]] || fail "--remove left files behind"
echo "bundle: unpacked, door 5 recorded beside the program, menu entry added and removed"
