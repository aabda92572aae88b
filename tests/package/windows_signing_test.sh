#!/bin/bash
# A club's code-signing certificate signs the Windows build: a throw-away CA and certificate (made
# with openssl), the zip and the installer packed with them, and each signature checked
# (osslsigncode verify against that CA): the program in the zip, the installer, and the program
# and the uninstaller that the installer puts in place under Wine. Without a certificate nothing
# is signed.
# Usage: windows_signing_test.sh <Windows build folder>
set -euo pipefail
BUILD=$1
RUN_UNDER_WINE=$(cd "$(dirname "$0")/../support" && pwd)/run_under_wine.sh
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
cd "$WORK"

# The CA, and a certificate for code signing that it issued, in a password-protected PKCS#12 file.
openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 2 -subj "/CN=Test CA" \
    -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign 2>/dev/null
openssl req -newkey rsa:2048 -nodes -keyout club.key -out club.csr -subj "/CN=Tannhelm Test" 2>/dev/null
printf 'extendedKeyUsage=codeSigning\nkeyUsage=critical,digitalSignature\n' >club.ext
openssl x509 -req -in club.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out club.pem -days 2 \
    -extfile club.ext 2>/dev/null
openssl pkcs12 -export -in club.pem -inkey club.key -certfile ca.pem -out club.p12 -passout pass:geheim

signed() { osslsigncode verify -CAfile "$WORK/ca.pem" -in "$1" >"$WORK/verify.log" 2>&1; }

ADVENT_SIGNING_CERT=$WORK/club.p12 ADVENT_SIGNING_PASSWORD=geheim \
    cpack -G "ZIP;NSIS" --config "$BUILD/CPackConfig.cmake" -B "$WORK/signed" >cpack.log 2>&1 ||
    { cat cpack.log >&2; fail "cpack could not pack with the certificate"; }
zip=$(find signed -maxdepth 1 -name 'Adventskalender-*-win64.zip' -print -quit)
setup=$(find signed -maxdepth 1 -name 'Adventskalender-*-win64-setup.exe' -print -quit)
[[ -n $zip && -n $setup ]] || fail "no zip or installer made"
mkdir unpacked
(cd unpacked && cmake -E tar xf "$WORK/$zip")
program=$(find unpacked -name Adventskalender.exe -print -quit)
[[ -n $program ]] || fail "no Adventskalender.exe in the zip"
signed "$program" || { cat verify.log >&2; fail "the program in the zip is not signed"; }
signed "$setup" || { cat verify.log >&2; fail "the installer is not signed"; }
grep -q "Tannhelm Test" verify.log || fail "the installer is signed by another certificate"

# Installed silently into a folder of its own, in a Wine prefix of this test's.
export ADVENT_WINEPREFIX=$WORK/wine
target=$WORK/installed
"$RUN_UNDER_WINE" "$setup" /S "/D=$("$RUN_UNDER_WINE" winepath -w "$target" | tr -d '\r')" ||
    fail "the installer failed"
wineserver -w
for installed in Adventskalender.exe Deinstallieren.exe; do
    [[ -f $target/$installed ]] || fail "$installed was not installed"
    signed "$target/$installed" || { cat verify.log >&2; fail "the installed $installed is not signed"; }
done

# Without a certificate: nothing signed.
cpack -G ZIP --config "$BUILD/CPackConfig.cmake" -B "$WORK/plain" >cpack.log 2>&1 ||
    { cat cpack.log >&2; fail "cpack could not pack without a certificate"; }
rm -rf unpacked && mkdir unpacked
(cd unpacked && cmake -E tar xf "$(find "$WORK/plain" -maxdepth 1 -name '*.zip' -print -quit)")
! signed "$(find unpacked -name Adventskalender.exe -print -quit)" || fail "signed without a certificate"
echo "signed: the program, the installer, the installed program and its uninstaller"
