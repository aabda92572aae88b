#!/bin/bash
# Configure refuses build-time texts that would break a link, a program text or the code, and
# takes sound ones. Runs the settings check on its own, in CMake's script mode.
# Usage: build_settings_test.sh <project folder>
set -uo pipefail
check=$1/cmake/BuildSettings.cmake
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

configure() {  # web address, author name, author e-mail
    (cd "$work" && cmake -DADVENT_CLUB_WEB_ADDRESS="$1" -DADVENT_AUTHOR_NAME="$2" -DADVENT_AUTHOR_EMAIL="$3" \
        -P "$check" 2>&1)
}
expect() {  # accepted|refused, message part, then the three settings
    local want=$1 part=$2 output status
    shift 2
    output=$(configure "$@")
    status=$?
    if [[ $want == accepted && $status != 0 ]] || [[ $want == refused && ($status == 0 || $output != *"$part"*) ]]; then
        echo "FAIL: expected $want for '$1' '$2' '$3' (exit $status): $output"
        failures=$((failures + 1))
    fi
}

ok_web=www.tannhelm.example ok_name="Max Mustermann" ok_mail=max.mustermann@tannhelm.example
expect accepted "" "$ok_web" "$ok_name" "$ok_mail"
expect accepted "" "verein-2030.example" "Jürgen Größe" "j.groesse+kalender@verein.example"
expect refused ADVENT_CLUB_WEB_ADDRESS "http://www.x.example" "$ok_name" "$ok_mail"
expect refused ADVENT_CLUB_WEB_ADDRESS "www.x.example/pfad" "$ok_name" "$ok_mail"
expect refused ADVENT_CLUB_WEB_ADDRESS "www x.example" "$ok_name" "$ok_mail"
expect refused ADVENT_CLUB_WEB_ADDRESS "" "$ok_name" "$ok_mail"
expect refused ADVENT_AUTHOR_EMAIL "$ok_web" "$ok_name" "max.tannhelm.example"
expect refused ADVENT_AUTHOR_EMAIL "$ok_web" "$ok_name" "a@b@tannhelm.example"
expect refused ADVENT_AUTHOR_EMAIL "$ok_web" "$ok_name" "max mustermann@tannhelm.example"
expect refused ADVENT_AUTHOR_EMAIL "$ok_web" "$ok_name" "max@tannhelm.example?cc=x@y.example"
expect refused ADVENT_AUTHOR_EMAIL "$ok_web" "$ok_name" "max&x@tannhelm.example"
expect refused ADVENT_AUTHOR_NAME "$ok_web" "" "$ok_mail"
expect refused ADVENT_AUTHOR_NAME "$ok_web" 'Max "Maxi" Mustermann' "$ok_mail"
expect refused Windows-1252 "$ok_web" "Max Müller 😀" "$ok_mail"
expect refused Windows-1252 "$ok_web" "Иван Петров" "$ok_mail"

echo "$((15 - failures)) passed, $failures failed"
((failures == 0))
