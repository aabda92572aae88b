#!/bin/bash
# The Windows program carries what Windows shows of it: a GUI program (no console), its icon at
# 16, 24, 32, 48 and 256 px, version information naming product, version and club, and a manifest
# asking for the user's own rights, per-monitor DPI awareness (v2), Windows 10/11 and the common
# controls 6. Read back from the .exe with windres.
# Usage: windows_resources_test.sh <Adventskalender.exe> <version>
set -euo pipefail
exe=$1 version=$2
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
subsystem=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^Subsystem[[:space:]]*//p')
[[ $subsystem == *"(Windows GUI)" ]] || fail "the subsystem is '$subsystem', not Windows GUI"
resources=$(x86_64-w64-mingw32-windres -i "$exe" -J coff -O rc)
has() { grep -qF -- "$1" <<<"$resources" || fail "$2"; }

icon=$(sed -n '/RT_GROUP_ICON/,/^END/p' <<<"$resources")
sizes=$(sed -n 's/^ *"\\\([0-7]*\)\\\([0-7]*\)\\000\\000", 1, 32,.*/\1/p' <<<"$icon" | while read -r octal; do
    echo $((8#$octal == 0 ? 256 : 8#$octal))
done | tr '\n' ' ')
[[ $sizes == "16 24 32 48 256 " ]] || fail "the icon holds 32-bit images of sizes '$sizes'"

has 'VALUE "ProductName", "Adventskalender"' "no product name"
has "VALUE \"ProductVersion\", \"$version\"" "no product version $version"
has 'VALUE "CompanyName", "Tannhelm"' "the club is not named"
has "FILEVERSION ${version%%.*}, ${version#*.}, 0, 0" "the file version is not $version"

has 'requestedExecutionLevel level=""asInvoker""' "the manifest does not ask for the user's own rights"
has 'PerMonitorV2</dpiAwareness>' "the manifest is not per-monitor DPI aware (v2)"
has 'supportedOS Id=""{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}""' "the manifest does not name Windows 10/11"
has 'name=""Microsoft.Windows.Common-Controls"" version=""6.0.0.0""' "the manifest asks for no common controls 6"
echo "resources: icon ${sizes% }, version $version, manifest as Windows expects"
