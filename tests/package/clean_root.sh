#!/bin/bash
# Runs one command in a clean Debian root: a minimal Debian 12 or 13 made with debootstrap from
# this machine's Debian mirror, holding a clone of the project's committed HEAD in
# /home/newcomer/project (where the command starts) and an ordinary user 'newcomer'.
# Usage (as root, from anywhere in the project):
#   tests/package/clean_root.sh [--suite bookworm|trixie] [--copy FILE]... 'command'
# --copy puts a file beside the clone, in /home/newcomer/. The minimal system is made once per
# release (a few minutes) and kept in $ADVENT_ROOTS (by default /var/tmp/adventskalender-roots);
# each run starts from a fresh copy of it, which stays until the next run, its mounts released, so
# that what the command built there can be taken out. A root is removed only once nothing is
# mounted inside it, and the removal never crosses into another file system.
set -euo pipefail
suite=bookworm copies=()
while (($# > 1)); do
    case $1 in
        --suite) suite=$2 && shift 2 ;;
        --copy) copies+=("$(readlink -f "$2")") && shift 2 ;;
        *) break ;;
    esac
done
command=${1:?usage: clean_root.sh [--suite bookworm|trixie] [--copy FILE]... 'command'}
case $suite in bookworm | trixie) ;; *)
    echo "clean_root: unknown suite '$suite' (bookworm or trixie)" >&2
    exit 2
    ;;
esac
((EUID == 0)) || { echo "clean_root: needs root (debootstrap, chroot, mounts)" >&2; exit 2; }
project=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
roots=${ADVENT_ROOTS:-/var/tmp/adventskalender-roots}
pristine=$roots/$suite-pristine root=$roots/$suite
mkdir -p "$roots"
# One run per release at a time.
exec {lock}>"$roots/$suite.lock"
flock "$lock"

# The mount points at or below a folder, the deepest first.
mounts_in() { awk -v top="$1" '$2 == top || index($2, top "/") == 1 { print $2 }' /proc/mounts | sort -r; }
# Ends what still runs inside the root and undoes its mounts; false when a mount stays.
release() {
    local process mount try
    for process in /proc/[0-9]*; do
        [[ $(readlink "$process/root" 2>/dev/null) == "$1" ]] && kill -9 "${process#/proc/}" 2>/dev/null
    done
    for ((try = 0; try < 50; try++)); do
        [[ -z $(mounts_in "$1") ]] && return 0
        for mount in $(mounts_in "$1"); do umount "$mount" 2>/dev/null || true; done
        sleep 0.2  # a process ending lets go of its mount in its own time
    done
    [[ -z $(mounts_in "$1") ]]
}
remove() {
    release "$1" || { echo "clean_root: $1 still holds $(mounts_in "$1" | tr '\n' ' '); not removed" >&2; exit 2; }
    rm -rf --one-file-system "$1"
}

# The mirror this machine installs from (deb822 sources, else the one-line form).
mirror=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1)
[[ -n $mirror ]] || mirror=$(awk '$1 == "deb" { print $2; exit }' /etc/apt/sources.list 2>/dev/null)
[[ -n $mirror ]] || { echo "clean_root: no Debian mirror in this machine's apt sources" >&2; exit 2; }
# And where it takes security updates from, if it does.
security=$(awk '/^URIs:/ { uri = $2 } /^Suites:/ && /-security/ { print uri; exit }' \
    /etc/apt/sources.list.d/debian.sources 2>/dev/null)
[[ -n $security ]] || security=$(awk '$1 == "deb" && $3 ~ /-security$/ { print $2; exit }' /etc/apt/sources.list 2>/dev/null)
if [[ ! -x $pristine/usr/bin/git ]]; then
    remove "$pristine"
    debootstrap --variant=minbase --include=git,ca-certificates,sudo "$suite" "$pristine" "$mirror" \
        >"$roots/$suite-debootstrap.log" 2>&1 || { tail -n 5 "$roots/$suite-debootstrap.log" >&2; exit 2; }
    rm -f "$pristine/etc/apt/sources.list"
    chroot "$pristine" useradd -m -s /bin/bash newcomer
fi
remove "$root"
cp -a "$pristine" "$root"
# Where this machine installs from: the release, its updates and, where it takes them, its
# security updates.
{
    printf 'Types: deb\nURIs: %s\nSuites: %s %s-updates\nComponents: main\n' "$mirror" "$suite" "$suite"
    [[ -z $security ]] || printf '\nTypes: deb\nURIs: %s\nSuites: %s-security\nComponents: main\n' "$security" "$suite"
} >"$root/etc/apt/sources.list.d/debian.sources"
git clone -q "$project" "$root/home/newcomer/project"
for file in "${copies[@]}"; do cp "$file" "$root/home/newcomer/"; done
trap 'release "$root" || { echo "clean_root: $root still holds $(mounts_in "$root" | tr "\n" " ")" >&2; exit 2; }' EXIT
for mount in proc sys dev; do mount --bind "/$mount" "$root/$mount"; done
# The packages apt downloads are kept for the next run of this release, as a local mirror would
# keep them: every run still installs them anew, after checking them against the lists it fetched.
mkdir -p "$roots/$suite-archives"
mount --bind "$roots/$suite-archives" "$root/var/cache/apt/archives"
# A /dev/shm of its own that everyone may write, as on a Debian machine (the bound /dev has the
# machine's, or only its bare folder).
mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/dev/shm"
# One log per release and command, so that a later run with another command keeps it.
log=$roots/$suite-$(printf '%s' "$command" | md5sum | cut -c1-8).log
if chroot "$root" /usr/bin/env -i HOME=/home/newcomer LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/bash -c "cd /home/newcomer/project && $command" >"$log" 2>&1; then
    tail -n 5 "$log"
    echo "clean_root: passed in a clean Debian $suite root (its log: $log)"
else
    tail -n 30 "$log"
    echo "clean_root: FAILED in a clean Debian $suite root (its log: $log)" >&2
    exit 1
fi
