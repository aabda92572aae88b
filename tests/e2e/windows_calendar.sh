#!/bin/bash
# The Windows program under Wine (a German Windows user, on Wine's own desktop) at a
# fixed date, from a folder with an umlaut in its name, used as a person would: the window titled
# "Adventskalender" with its frame at (188, 296), door 5 opened on 7 December 2026 and recorded in
# Daten.ini beside the .exe byte for byte, door 8 refused with the German text and Windows' short
# date, the status bar's clock and date; the next day door 5 open again, and the user's own short
# date and time formats, as the Settings app stores them, in the refusal box and the clock.
# Usage: windows_calendar.sh <Adventskalender.exe> <folder of the painted pictures> <window_list.exe>
#                            <change_regional_setting.exe>
set -euo pipefail
PROGRAM=$1 PICTURES=$2 WINDOW_LIST=$3 CHANGE_SETTING=$4
# shellcheck source=../support/calendar_session.sh
source "$(dirname "$0")/../support/calendar_session.sh"
# shellcheck source=../support/wine_session.sh
source "$(dirname "$0")/../support/wine_session.sh"
PROGRAM_DIR="$WORK/Vereinsfeier Ä" PROGRAM_NAME=Adventskalender.exe
export LC_ALL=de_DE.UTF-8

start_wine_desktop
start_calendar "2026-12-07 10:00:00"
# Where Windows 10 and 11 show the frame.
[[ $WINDOW_X,$WINDOW_Y == "$FRAME_CORNER" ]] ||
    fail "Windows shows the calendar's frame at $WINDOW_X,$WINDOW_Y, not at $FRAME_CORNER"
[[ $WINDOW_WIDTH == "$CLIENT_WIDTH" ]] || fail "the client area is $WINDOW_WIDTH wide, not $CLIENT_WIDTH"
import -window root windows_calendar.png  # kept in the working folder for a look

bar_top=$((CLIENT_TOP + 600))
time_text=$(read_screen "46x17+$((CLIENT_LEFT + 2))+$((bar_top + 2))")
date_text=$(read_screen "700x17+$((CLIENT_LEFT + 52))+$((bar_top + 2))")
[[ $time_text =~ ^10:00:[0-5][0-9]$ ]] || fail "the clock panel reads '$time_text'"
[[ $date_text == "HeuteistMontag,der7.Dezember2026" ]] || fail "the date panel reads '$date_text'"

door_closed 5 || fail "door 5 is not shown closed at start"
click_door 5
door_open 5 || fail "door 5 did not open on 7 December"
expected=$(printf '[Section]\r\nSchl\xfcssel5=5\r\n' | od -An -tx1)
[[ -f $PROGRAM_DIR/Daten.ini ]] || fail "no Daten.ini beside the program"
[[ $(od -An -tx1 "$PROGRAM_DIR/Daten.ini") == "$expected" ]] || fail "Daten.ini holds other bytes"

click_door 8
find_message_box || fail "door 8 showed no refusal box on 7 December"
box_text=$(read_screen "$((BOX_WIDTH - 8))x24+$((BOX_X + 4))+$((BOX_Y + 4))")
# The date in the user's short date format, as Windows (here Wine) has it for German.
short_date=$("$RUN_UNDER_WINE" reg query 'HKCU\Control Panel\International' /v sShortDate | tr -d '\r' |
    sed -n 's/.*REG_SZ *//p')
case $short_date in
    dd.MM.yyyy) expected_date=07.12.2026 ;;
    d.M.yyyy) expected_date=7.12.2026 ;;
    *) fail "an unexpected German short date format: '$short_date'" ;;
esac
# The OCR engine reads some letters of Wine's Tahoma unreliably: the date and the words around it.
[[ $box_text =~ ^Heuteisterstder${expected_date//./\\.}\.Duwirstdoch.+wollen\?\?\?$ ]] ||
    fail "the refusal box reads '$box_text' (short date $short_date)"
xdotool key Return
wait_until 10 windows_are Adventskalender 1 || fail "Enter did not close the refusal box"
door_closed 8 || fail "door 8 opened before its day"

# The Info window, from the menu: centred over the calendar (its frame, without an icon, is kept
# in the working folder for a look).
xdotool key alt+a
xdotool key i
wait_until 20 windows_are Info 1 || fail "the menu's Info showed no Info window"
read_window "$(list_windows Info)"
info_centre=$((FRAME_X * 2 + 364)) calendar_centre=$((WINDOW_X * 2 + CLIENT_WIDTH))
((info_centre - calendar_centre < 8 && calendar_centre - info_centre < 8)) ||
    fail "the Info window at $FRAME_X,$FRAME_Y is not centred over the calendar at $WINDOW_X,$WINDOW_Y"
import -window root windows_info.png

stop_calendar

# The user's own formats, as the Settings app stores them (Wine reads them when a program starts;
# Windows also tells a running program, which then reads them again).
"$RUN_UNDER_WINE" "$CHANGE_SETTING" short-date yyyy-MM-dd || fail "cannot change the short date format"
"$RUN_UNDER_WINE" "$CHANGE_SETTING" long-time HH.mm.ss || fail "cannot change the time format"
start_calendar "2026-12-08 09:00:00"
door_open 5 || fail "door 5 is not open again on 8 December"
door_closed 8 || fail "door 8 opened by itself"
bar_top=$((CLIENT_TOP + 600))
changed_time=$(read_screen "46x17+$((CLIENT_LEFT + 2))+$((bar_top + 2))")
[[ $changed_time =~ ^09\.00\.[0-5][0-9]$ ]] || fail "with the user's time format, the clock reads '$changed_time'"
click_door 9
find_message_box || fail "door 9 showed no refusal box on 8 December"
changed_text=$(read_screen "$((BOX_WIDTH - 8))x24+$((BOX_X + 4))+$((BOX_Y + 4))")
[[ $changed_text =~ ^Heuteisterstder2026-12-08\.Duwirstdoch ]] ||
    fail "with the user's short date, the refusal box reads '$changed_text'"
echo "e2e: under Wine, door 5 opened and recorded, door 8 refused ('$box_text', then '$changed_text'), clock $time_text, then $changed_time"
