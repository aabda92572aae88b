#!/bin/bash
# Signs Windows programs in place with a code-signing certificate (Authenticode, SHA-256, by
# Debian's osslsigncode): ADVENT_SIGNING_CERT names the PKCS#12 file, ADVENT_SIGNING_PASSWORD is
# its password (read from a pipe, never on a command line), ADVENT_SIGNING_TIMESTAMP the address of
# a time-stamping server (RFC 3161), optional: a time stamp keeps the signature valid after the
# certificate expires. The packaging runs it on the program, the uninstaller and the installer.
# Usage: sign.sh <program.exe>...
set -euo pipefail
: "${ADVENT_SIGNING_CERT:?names no certificate}"
for program in "$@"; do
    signed="$program.signed"
    options=(-pkcs12 "$ADVENT_SIGNING_CERT" -h sha256 -n Adventskalender)
    [[ -n ${ADVENT_SIGNING_TIMESTAMP:-} ]] && options+=(-ts "$ADVENT_SIGNING_TIMESTAMP")
    rm -f "$signed"
    osslsigncode sign "${options[@]}" -readpass <(printf '%s' "${ADVENT_SIGNING_PASSWORD:-}") \
        -in "$program" -out "$signed" >/dev/null
    mv "$signed" "$program"
    echo "signed $program"
done
