#!/bin/bash
# Under Czech and Japanese regional settings, a refused door and the status bar show the
# locale's own date and time forms, read off the screen with OCR: no format codes of the C
# library and no broken characters, the German words around them unchanged.
# Usage: foreign_locales.sh <adventskalender executable> <folder of the painted pictures>
set -euo pipefail
PROGRAM=$1 PICTURES=$2
# shellcheck source=../support/calendar_session.sh
source "$(dirname "$0")/../support/calendar_session.sh"

# Clicks door 1 on 30 November and reads the refusal box's text line and both panels.
read_refusal_and_status_bar() {
    LC_ALL=$1 start_calendar "2026-11-30 18:04:09"
    click_door 1
    find_message_box || fail "$1: door 1 showed no refusal box on 30 November"
    import -window root "$WORK/$1.png"  # kept for a look when the test fails
    BOX_TEXT=$(read_screen "$((BOX_WIDTH - 8))x24+$((BOX_X + 4))+$((BOX_Y + 4))" "$2")
    local bar_top=$((CLIENT_TOP + 600))
    TIME_TEXT=$(read_screen "46x17+$((CLIENT_LEFT + 2))+$((bar_top + 2))")
    DATE_TEXT=$(read_screen "700x17+$((CLIENT_LEFT + 52))+$((bar_top + 2))" "$2")
    xdotool key Return
    stop_calendar
    [[ $BOX_TEXT$DATE_TEXT != *%* && $BOX_TEXT$DATE_TEXT != *$'\xef\xbf\xbd'* ]] ||
        fail "$1: format codes or broken characters: '$BOX_TEXT' '$DATE_TEXT'"
    [[ $TIME_TEXT =~ ^[0-9]{2}:[0-9]{2}:[0-9]{2}$ ]] || fail "$1: panel 0 shows '$TIME_TEXT'"
}

start_xvfb

read_refusal_and_status_bar cs_CZ.UTF-8 ces
[[ $BOX_TEXT == "Heuteisterstder30.11.2026.Duwirstdochnichtschummelnwollen???" ]] ||
    fail "cs_CZ: the refusal box reads '$BOX_TEXT'"
# The weekday's name as this system's C library spells it (its case differs between releases).
weekday=$(LC_ALL=cs_CZ.UTF-8 date -d 2026-11-30 +%A)
[[ $DATE_TEXT == "Heuteist$weekday,der30.listopadu2026" ]] || fail "cs_CZ: panel 1 reads '$DATE_TEXT'"
# The clock runs on from the start; a busy machine takes its time to show the box and read it.
[[ $TIME_TEXT =~ ^18:04:(09|[1-5][0-9])$ ]] || fail "cs_CZ: panel 0 reads '$TIME_TEXT'"
echo "e2e: cs_CZ shows '$BOX_TEXT', $TIME_TEXT and '$DATE_TEXT'"

# The OCR engine reads these Japanese digits unreliably: the year, month and day words and the
# German words around them are what is checked.
read_refusal_and_status_bar ja_JP.UTF-8 jpn
[[ $BOX_TEXT =~ ^Heuteisterstder[0-9]{4}年[0-9]{1,2}月[0-9]{1,2}日\.Duwirstdoch ]] ||
    fail "ja_JP: the refusal box reads '$BOX_TEXT'"
[[ $DATE_TEXT =~ ^Heuteist.+日,der[0-9]{1,2}\.[0-9]{1,2}月[0-9]{4}$ ]] || fail "ja_JP: panel 1 reads '$DATE_TEXT'"
echo "e2e: ja_JP shows '$BOX_TEXT', $TIME_TEXT and '$DATE_TEXT'"
