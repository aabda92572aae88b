#!/bin/bash
# Runs inside the clean Debian 12 root (as root) for fresh_debian_test.sh.
# Usage: in_fresh_root.sh <the .deb>
set -euo pipefail
deb=$1
export DEBIAN_FRONTEND=noninteractive
apt-get update -q >/dev/null
apt-get install -y -q "$deb" >/tmp/install.log 2>&1 || { tail -20 /tmp/install.log; exit 1; }
# Tools of the test itself, not of the package.
apt-get install -y -q --no-install-recommends xvfb xauth xdotool faketime >>/tmp/install.log 2>&1

PROGRAM=/nonexistent PICTURES=/home/newcomer  # holds the build's doors.txt and window.txt
# shellcheck source=../support/calendar_session.sh
source tests/support/calendar_session.sh
user=newcomer
home=/home/$user
folder=$home/.local/share/adventskalender
command -v adventskalender >/dev/null || fail "the launcher is not on the PATH"
[[ -x /usr/lib/adventskalender/adventskalender ]] || fail "the program is not in its library folder"

marker=$WORK/marker
touch "$marker"
sleep 1
start_xvfb
faketime_library=$(find /usr/lib -name libfaketime.so.1 -print -quit)
# shellcheck disable=SC2024 # the log is this script's own, written as root
sudo -u "$user" env -i HOME="$home" PATH=/usr/bin:/bin DISPLAY="$DISPLAY" LANG=C.UTF-8 \
    LD_PRELOAD="$faketime_library" FAKETIME="@2026-12-07 10:00:00" FAKETIME_DONT_FAKE_MONOTONIC=1 \
    adventskalender >"$WORK/program.log" 2>&1 &
APP_PID=$!
find_calendar_window 30 || { cat "$WORK/program.log"; fail "the calendar window did not appear"; }
# Door 5 clicked (this root has no tools to look at the screen): its entry is what is waited for.
read -r -a place <<<"${DOOR_PLACES[5]}"
xdotool mousemove $((CLIENT_LEFT + place[0] + 50)) $((CLIENT_TOP + place[1] + 50)) click 1
expected=$(printf '[Section]\r\nSchl\xfcssel5=5\r\n' | od -An -tx1)
door_5_recorded() { [[ $(od -An -tx1 "$folder/Daten.ini" 2>/dev/null) == "$expected" ]]; }
wait_until 10 door_5_recorded || fail "Daten.ini in $folder does not hold door 5 alone: $(od -c "$folder/Daten.ini" 2>&1)"
stop_calendar
[[ $(stat -c %U "$folder/Daten.ini") == "$user" ]] || fail "Daten.ini does not belong to $user"
changed=$(find /usr -newer "$marker" ! -type d 2>/dev/null | head)
[[ -z $changed ]] || fail "the run wrote under /usr: $changed"
echo "package: installed, started by $user through the launcher, door 5 in $folder/Daten.ini"
