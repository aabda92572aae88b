#!/bin/bash
# With German regional settings the status bar shows the time and the German date sentence;
# both are read off the screen with OCR.
# Usage: status_clock.sh <adventskalender executable> <folder of the painted pictures>
set -euo pipefail
PROGRAM=$1 PICTURES=$2
# shellcheck source=../support/calendar_session.sh
source "$(dirname "$0")/../support/calendar_session.sh"

start_xvfb
LC_ALL=de_DE.UTF-8 start_calendar "2005-12-02 18:04:09"
bar_top=$((CLIENT_TOP + 600))
time_text=$(read_screen "46x17+$((CLIENT_LEFT + 2))+$((bar_top + 2))")
date_text=$(read_screen "700x17+$((CLIENT_LEFT + 52))+$((bar_top + 2))")
# The clock runs on from the start; a busy machine takes its time to show the window.
[[ $time_text =~ ^18:04:(09|[1-5][0-9])$ ]] || fail "panel 0 shows '$time_text'"
[[ $date_text == "HeuteistFreitag,der2.Dezember2005" ]] || fail "panel 1 shows '$date_text'"
echo "e2e: status bar shows $time_text and $date_text"
