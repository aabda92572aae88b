#!/bin/bash
# `cmake --install` into a temporary prefix: the program, the launcher, the desktop entry, every
# icon size and the metainfo are where the desktop looks for them, and pass the validators. Then
# the launcher, with a stand-in for the program: it fills the user's own program folder.
# Usage: install_tree_test.sh <build folder>
set -euo pipefail
build=$1
id=example.tannhelm.Adventskalender
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
expected=(bin/adventskalender lib/adventskalender/adventskalender "share/applications/$id.desktop"
    "share/metainfo/$id.metainfo.xml" share/doc/adventskalender/copyright share/doc/adventskalender/changelog.gz
    share/man/man1/adventskalender.1.gz)
for size in 16 22 24 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x$size/apps/$id.png")
    [[ $(file -b "$prefix/share/icons/hicolor/${size}x$size/apps/$id.png") == "PNG image data, $size x $size,"* ]] ||
        fail "the $size px icon is not a $size x $size PNG"
done
for path in "${expected[@]}"; do [[ -f $prefix/$path ]] || fail "not installed: $path"; done
actual=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)
[[ $actual == "$(printf '%s\n' "${expected[@]}" | sort)" ]] || fail "unexpected files installed: $actual"
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
grep -qx 'Exec=adventskalender' "$prefix/share/applications/$id.desktop" || fail "the entry does not start the launcher"
zcat "$prefix/share/man/man1/adventskalender.1.gz" | grep -q '^\.TH ADVENTSKALENDER 1 ' || fail "the manual page has no title line"

# The launcher with a stand-in program that tells where it runs.
program=$prefix/lib/adventskalender/adventskalender
# shellcheck disable=SC2016 # the stand-in program's own text, expanded when it runs
printf '#!/bin/sh\necho "started $0"\n' >"$program"
launcher=$prefix/bin/adventskalender
home=$work/home
mkdir "$home"
[[ $(env -i HOME="$home" "$launcher") == "started $home/.local/share/adventskalender/adventskalender" ]] ||
    fail "the launcher did not start the program from the user's folder"
[[ $(env -i HOME="$home" XDG_DATA_HOME="$work/data" "$launcher") == "started $work/data/adventskalender/adventskalender" ]] ||
    fail "the launcher ignored XDG_DATA_HOME"
# shellcheck disable=SC2016 # a hostile folder name, never to be expanded
[[ $(env -i HOME="$home" XDG_DATA_HOME='relative/$(touch x)' "$launcher") == "started $home/.local/share/adventskalender/adventskalender" ]] ||
    fail "a relative XDG_DATA_HOME was not ignored"
[[ ! -e relative && ! -e x ]] || fail "the launcher evaluated XDG_DATA_HOME"
# An upgrade reaches the user's copy; the user's Daten.ini stays.
printf '[Section]\r\n' >"$home/.local/share/adventskalender/Daten.ini"
# shellcheck disable=SC2016 # the stand-in program's own text, expanded when it runs
printf '#!/bin/sh\necho "upgraded $0"\n' >"$program"
[[ $(env -i HOME="$home" "$launcher") == "upgraded "* ]] || fail "the user's copy was not refreshed"
[[ -f $home/.local/share/adventskalender/Daten.ini ]] || fail "the refresh lost Daten.ini"
[[ $(ls -A "$home/.local/share/adventskalender") == $'Daten.ini\nadventskalender' ]] || fail "the refresh left files behind"
# A home folder the user may not write: a clear message, no program started.
if ((EUID != 0)) || command -v setpriv >/dev/null; then
    locked=$work/locked
    mkdir "$locked"
    chmod 555 "$locked"
    as_user=()
    ((EUID == 0)) && as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
    chmod 755 "$work"
    if message=$(env -i HOME="$locked" "${as_user[@]}" "$launcher" 2>&1); then fail "started without a writable home"; fi
    [[ $message == *"cannot write to $locked/.local/share/adventskalender"* ]] || fail "unclear message: $message"
fi
echo "install: tree, validators and launcher as expected"
