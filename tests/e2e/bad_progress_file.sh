#!/bin/bash
# Daten.ini on a bad day, with the real program and a click on door 7 on 7 December each time:
# - a FIFO or a 2 GB sparse file: the calendar starts at once with every door closed, door 7 still
#   opens, its write is refused with the error box, and the file stays as it was;
# - a file of exactly 4 MiB: read (door 5 open), but the entry would push it over the limit: box;
# - a file size limit (ulimit -f) below the file's size: the box, and the program lives on;
# - the folder locked by one process and the file by another: the box after 2 s, not 2 s twice;
# - a full disk, the file changed in place: the box, and the file as it was;
# - an ACL that lets another user write: root's click keeps it, and that user's click is recorded.
# Usage: bad_progress_file.sh <adventskalender executable> <folder of the painted pictures>
set -euo pipefail
PROGRAM=$1 PICTURES=$2
# shellcheck source=../support/calendar_session.sh
source "$(dirname "$0")/../support/calendar_session.sh"

DATEN=$WORK/program/Daten.ini
start_xvfb
chmod 755 "$WORK"  # reachable for the other user

# Starts the calendar on 7 December and clicks door 7; ERROR_BOX tells whether the error box came.
click_door_7() {
    start_calendar "2026-12-07 10:00:00"
    click_door 7
    door_open 7 || fail "$1: door 7 did not open"
    ERROR_BOX=false
    (($(count_windows Adventskalender) == 2)) && ERROR_BOX=true
    return 0
}

# Daten.ini of the given size: door 5 recorded, then foreign lines.
write_file_of_size() {
    {
        printf '[Section]\r\nSchl\xfcssel5=5\r\n[Fremd]\r\n'
        head -c "$1" /dev/zero | tr '\0' 'z'
    } | head -c "$(($1 - 2))" >"$DATEN"
    printf '\r\n' >>"$DATEN"
}

for kind in fifo sparse; do
    mkdir -p "$WORK/program"
    rm -f "$DATEN"
    if [[ $kind == fifo ]]; then
        mkfifo "$DATEN"
    else
        printf '[Section]\r\nSchl\xfcssel5=5\r\n' >"$DATEN"
        truncate -s 2G "$DATEN"
    fi
    start_calendar "2026-12-07 10:00:00"
    door_closed 5 || fail "$kind: door 5 is not closed"
    click_door 7
    door_open 7 || fail "$kind: door 7 did not open"
    (($(count_windows Adventskalender) == 2)) || fail "$kind: no error box for the refused write"
    stop_calendar
    if [[ $kind == fifo ]]; then
        [[ -p $DATEN ]] || fail "the FIFO was replaced"
    else
        (($(stat -c %s "$DATEN") == 2147483648)) || fail "the sparse file changed size"
        (($(stat -c %b "$DATEN") < 1000)) || fail "the sparse file was filled"
    fi
done
rm -f "$DATEN"

write_file_of_size $((4 * 1024 * 1024))
cp "$DATEN" "$WORK/before"
start_calendar "2026-12-07 10:00:00"
door_open 5 || fail "4 MiB: door 5 was not read"
stop_calendar
click_door_7 "4 MiB"
$ERROR_BOX || fail "4 MiB: no error box for an entry past the limit"
stop_calendar
cmp -s "$DATEN" "$WORK/before" || fail "4 MiB: the file changed"

# ulimit -f 32 under a 40 KiB file, once replaced and once in place (a second hard link).
for route in replace in-place; do
    write_file_of_size $((40 * 1024))
    cp "$DATEN" "$WORK/before"
    [[ $route == in-place ]] && ln "$DATEN" "$WORK/program/zweiter-name.ini"
    start_calendar "2026-12-07 10:00:00"
    prlimit --pid "$APP_PID" --fsize=32768
    click_door 7
    kill -0 "$APP_PID" 2>/dev/null || fail "ulimit -f, $route: the program ended"
    (($(count_windows Adventskalender) == 2)) || fail "ulimit -f, $route: no error box"
    stop_calendar
    cmp -s "$DATEN" "$WORK/before" || fail "ulimit -f, $route: the file changed"
    rm -f "$WORK/program/zweiter-name.ini"
done

# The folder held for 1.9 s, the file for longer: the box within the 2 s bound, not after 3.9 s.
write_file_of_size 1024
start_calendar "2026-12-07 10:00:00"
flock -x "$WORK/program" sleep 1.9 &
folder_holder=$!
flock -x "$DATEN" sleep 20 &
file_holder=$!
held() { ! flock -n "$1" true; }
{ wait_until 5 held "$WORK/program" && wait_until 5 held "$DATEN"; } || fail "two locks: the holders did not take them"
started=$(date +%s%N)
click_door 7
until (($(count_windows Adventskalender) == 2)); do
    (($(date +%s%N) - started < 8000000000)) || fail "two locks: no error box"
    sleep 0.05
done
waited_ms=$((($(date +%s%N) - started) / 1000000))
kill "$folder_holder" "$file_holder" 2>/dev/null || true
stop_calendar
((waited_ms < 3000)) || fail "two locks: the box came after $waited_ms ms"
echo "two locks: the error box came $waited_ms ms after the click"

if ((EUID == 0)); then
    # A full disk: the program's own folder on a small tmpfs, read-only for the user, who may write
    # the file (so it is changed in place), and filled to the last page.
    rm -rf "$WORK/program"
    mkdir "$WORK/program"
    mount -t tmpfs -o mode=755,size=$(($(stat -c %s "$PROGRAM") / 1024 + 64))k advent-e2e "$WORK/program"
    trap 'umount "$WORK/program" 2>/dev/null || true; cleanup' EXIT
    cp "$PROGRAM" "$WORK/program/adventskalender"
    write_file_of_size 8192
    chmod 666 "$DATEN"
    cp "$DATEN" "$WORK/before"
    head -c 100M /dev/zero >"$WORK/program/fueller" 2>/dev/null || true
    RUN_AS=nobody click_door_7 "full disk"
    $ERROR_BOX || fail "full disk: no error box"
    stop_calendar
    cmp -s "$DATEN" "$WORK/before" || fail "full disk: the file changed"
    umount "$WORK/program"
    trap cleanup EXIT
    rm -rf "$WORK/program"

    # An ACL that lets nobody write root's file: root's click keeps it, and nobody's click counts.
    mkdir "$WORK/program"
    write_file_of_size 1024
    chmod 640 "$DATEN"
    setfacl -m u:nobody:rw "$DATEN"
    click_door_7 "ACL, root"
    ! $ERROR_BOX || fail "ACL: root's write was refused"
    stop_calendar
    getfacl -c "$DATEN" | grep -qx 'user:nobody:rw-' || fail "ACL: root's write dropped it"
    getfacl -c "$DATEN" | grep -qx 'group::r--' || fail "ACL: the group may now write"
    RUN_AS=nobody start_calendar "2026-12-09 10:00:00"
    click_door 9
    (($(count_windows Adventskalender) == 1)) || fail "ACL: nobody's write was refused"
    stop_calendar
    grep -qa $'Schl\xfcssel9=9\r' "$DATEN" || fail "ACL: nobody's door 9 is not recorded"
fi
echo "e2e: FIFO, sparse, 4 MiB, size-limited, locked, full and ACL-guarded progress files"
