#!/bin/bash
# The club's own photographs replace the painted content pictures: centre-cropped, 100 x 100 and
# 200 x 200 in the stated form; a missing folder, too few photographs or an unreadable file stop
# the painter with a message that names the folder or the file.
# Usage: club_photos_test.sh <advent_painter>
set -uo pipefail
painter=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
failures=0 passed=0
check() {  # description, condition...
    local what=$1
    shift
    if "$@"; then passed=$((passed + 1)); else echo "FAIL: $what"; failures=$((failures + 1)); fi
}

photos=$work/photos
mkdir -p "$photos"
# Photograph 01: red, green and blue thirds, wider than high, so the centre square is green.
convert -size 100x150 xc:red -size 100x150 xc:lime -size 100x150 xc:blue +append "$photos/01.png"
for n in $(seq -w 2 23); do
    convert -size "$((120 + 10#$n * 7))x$((90 + 10#$n * 11))" "xc:rgb($((10#$n * 10)),90,160)" "$photos/$n.jpg"
done
convert -size 150x300 xc:orange "$photos/99-extra.JPG"  # beyond the first 23: not used

"$painter" "$work/out" www.verein.example "$photos" >"$work/log" 2>&1
check "the painter takes 23 photographs" test $? = 0
size=$(identify -format '%w %h %[interlace]' "$work/out/bild1.jpg")
check "bild1.jpg is 100 x 100 baseline (got $size)" test "$size" = "100 100 None"
check "bild1@2x.jpg is 200 x 200" test "$(identify -format '%w %h' "$work/out/bild1@2x.jpg")" = "200 200"
centre=$(convert "$work/out/bild1.jpg" -format '%[fx:int(255*p{50,50}.g)] %[fx:int(255*p{50,50}.r)]' info:)
check "the centre of photograph 01 is green (got $centre)" bash -c "read g r <<<'$centre'; ((g > 200 && r < 60))"
edge=$(convert "$work/out/bild1.jpg" -format '%[fx:int(255*p{2,50}.r)]' info:)
check "the left edge of photograph 01 is red (got $edge)" test "$edge" -gt 200
# Photograph 23 is all rgb(230, 90, 160); a painted picture is not.
colour=$(convert "$work/out/bild23.jpg" -format '%[fx:int(255*p{50,50}.r)] %[fx:int(255*p{50,50}.g)] %[fx:int(255*p{50,50}.b)]' info:)
read -r red green blue <<<"$colour"
check "bild23 comes from photograph 23 (centre $colour)" test $((red > 218 && red < 242 && green > 78 && green < 102 && blue > 148 && blue < 172)) = 1

rm "$photos/23.jpg" "$photos/99-extra.JPG"
"$painter" "$work/few" www.verein.example "$photos" >"$work/log" 2>&1
status=$?
check "22 photographs are refused" test $status != 0
check "the message names the folder and the number needed" grep -q "$photos.*22.*23" "$work/log"

echo "kein Bild" >"$photos/23.jpg"
"$painter" "$work/broken" www.verein.example "$photos" >"$work/log" 2>&1
status=$?
check "an unreadable photograph is refused" test $status != 0
check "the message names the unreadable file" grep -q "$photos/23.jpg" "$work/log"

"$painter" "$work/none" www.verein.example "$work/fehlt" >"$work/log" 2>&1
status=$?
check "a missing folder is refused" test $status != 0
check "the message names the missing folder" grep -q "$work/fehlt" "$work/log"

echo "$passed passed, $failures failed"
((failures == 0))
