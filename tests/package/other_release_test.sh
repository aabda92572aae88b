#!/bin/bash
# The other Debian release (13 beside 12, 12 beside 13): in a clean root of that release the whole
# test suite runs (./setup test) and its package is built (./setup deb), as a developer there
# would, then the package is tested like this release's in another clean root. The package, the
# door table and the window's size land in build-release-g/<release>/.
# Usage (as root, from the project): tests/package/other_release_test.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
case $(. /etc/os-release && echo "$VERSION_CODENAME") in
bookworm) other=trixie ;;
trixie) other=bookworm ;;
*) echo "other_release_test: this is neither Debian 12 nor Debian 13" >&2; exit 1 ;;
esac
start=$SECONDS
tests/package/clean_root.sh --suite "$other" './setup test && ./setup deb'
# The root stays until the next run, its mounts released: what it built is taken from there.
built=${ADVENT_ROOTS:-/var/tmp/adventskalender-roots}/$other/home/newcomer/project/build-release-g
out=build-release-g/$other
rm -rf "$out"
mkdir -p "$out/assets/pictures"
cp "$built"/adventskalender_*.deb "$out/"
cp "$built"/assets/pictures/{doors,window}.txt "$out/assets/pictures/"
echo "package: tested and built in a clean $other root in $((SECONDS - start)) s"
exec tests/package/fresh_debian_test.sh "$out"/adventskalender_*.deb
