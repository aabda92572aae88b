#!/bin/bash
# The Debian package passes lintian, and in a clean root of the Debian release it was built for
# (12 or 13, from its version: 1.0~deb12) it is installed with apt-get (which resolves its
# dependencies), started through the launcher by the ordinary user 'newcomer' under Xvfb on
# 7 December; a click opens door 5, which lands in that user's own folder and nowhere under /usr.
# Usage (as root, from the project): tests/package/fresh_debian_test.sh <the .deb>
# The door table and the window's size of the same build are read from assets/pictures/ beside it.
set -euo pipefail
deb=$(readlink -f "$1")
cd "$(dirname "$0")/../.."
start=$SECONDS
case $(dpkg-deb -f "$deb" Version) in
*~deb12) suite=bookworm release=12 ;;
*~deb13) suite=trixie release=13 ;;
*) echo "fresh_debian_test: $deb names no Debian release in its version" >&2; exit 1 ;;
esac
# Debian's own checks of the package: no error and no warning.
lintian --fail-on error,warning "$deb" || { echo "fresh_debian_test: lintian finds fault with $deb" >&2; exit 1; }
pictures=$(dirname "$deb")/assets/pictures
tests/package/clean_root.sh --suite "$suite" --copy "$deb" --copy "$pictures/doors.txt" --copy "$pictures/window.txt" \
    "tests/package/in_fresh_root.sh /home/newcomer/$(basename "$deb")"
echo "package: tested in a clean Debian $release root in $((SECONDS - start)) s"
