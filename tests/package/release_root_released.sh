#!/bin/bash
# Makes sure a clean root that ../shared/tools/fresh-debian left holds none of the machine's /dev,
# /sys and /proc any more. Its next run unmounts them and then removes the root; a program the
# last command started that was still ending when fresh-debian unmounted them at its end keeps a
# mount, and a removal through it would reach the machine's own /dev.
# Usage (as root): tests/package/release_root_released.sh bookworm|trixie
set -euo pipefail
root=/tmp/fresh-debian-root-$1
for ((try = 0; try < 50; try++)); do
    held=0
    for mount in dev sys proc; do
        mountpoint -q "$root/$mount" || continue
        held=1
        umount "$root/$mount" 2>/dev/null || true
    done
    ((held)) || exit 0
    sleep 0.2
done
echo "release_root_released: $root still holds the machine's /dev, /sys or /proc" >&2
exit 1
