# shellcheck shell=bash
# For the benchmarks from a slow USB stick (bench/slow_stick): a working folder with the stick's
# files (stick/) and its mount point (mount/), a display (an Xvfb of its own, the pointer in its
# corner, when none is set), and the stick mounted and unmounted. Source it with $build set; a
# script with more to end at exit defines end_more first.
: "${build:?set build before sourcing stick_session.sh}"
folder=$(mktemp -d)
end_session() {
    declare -F end_more >/dev/null && end_more
    mountpoint -q "$folder/mount" 2>/dev/null && fusermount3 -u "$folder/mount"
    [[ -n ${XVFB_PID:-} ]] && kill "$XVFB_PID"
    rm -rf "$folder"
}
trap end_session EXIT
if [[ -z ${DISPLAY:-} ]]; then
    # shellcheck source=../tests/support/xvfb.sh
    source "$(dirname "${BASH_SOURCE[0]}")/../tests/support/xvfb.sh"
    start_xvfb
    xdotool mousemove 0 0
fi
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$folder}
mkdir "$folder/stick" "$folder/mount"

# Mounts the stick afresh, nothing of it in the page cache (slow_stick's options given), and waits
# until it is there; STICK is its process.
mount_stick() {
    "$build/bench/slow_stick" "$folder/stick" "$folder/mount" "$@" &
    STICK=$!
    local wait
    for ((wait = 0; wait < 100; wait++)); do mountpoint -q "$folder/mount" && return 0; sleep 0.05; done
    echo "the stick did not mount" >&2
    exit 1
}
unmount_stick() {
    fusermount3 -u "$folder/mount"
    wait "$STICK"
}
