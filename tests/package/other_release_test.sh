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
# The clean root's /dev is this machine's, where /dev/shm is no tmpfs but the bare folder below
# it, writable for root only; on a Debian machine everyone may write there (the Wayland session
# test's compositor runs as another user and needs it).
../shared/tools/fresh-debian --suite "$other" 'chmod 1777 /dev/shm && ./setup test && ./setup deb'
# fresh-debian leaves its root in place until its next run.
tests/package/release_root_released.sh "$other"
root=/tmp/fresh-debian-root-$other
built=$root/home/newcomer/project/build-release-g
out=build-release-g/$other
rm -rf "$out"
mkdir -p "$out/assets/pictures"
cp "$built"/adventskalender_*.deb "$out/"
cp "$built"/assets/pictures/{doors,window}.txt "$out/assets/pictures/"
echo "package: tested and built in a clean $other root in $((SECONDS - start)) s"
exec tests/package/fresh_debian_test.sh "$out"/adventskalender_*.deb
