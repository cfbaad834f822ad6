#!/usr/bin/env bash
# The real program's level commands in a copy of the game folder, with no display at all: photos
# and pictures made by another program become levels the size of the board, centred, and are
# listed and removed; under a file-size limit, as on a full disk, and for bad pictures the program
# says so in one line, fails, and leaves the levels folder byte for byte as it was.
set -euo pipefail
here=$(dirname "$0")
. "$here/common.sh"
[ $# -ge 1 ] || fail "usage: level_commands.sh GAME_DIR"
work=$(copy_game "$1")
trap 'rm -rf "$work"' EXIT
cd "$work"

# Without any display: a window could not open, so none is asked for.
lapinor() { env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 ./lapinor "$@"; }
levels_now() { (cd levels && find . -printf '%p %s %m\n' | sort && md5sum ./* | sort); }
red_in_middle() {
  local rgb r g b
  rgb=$(pixel "jpeg:$1" 300 200)
  IFS=, read -r r g b <<<"$rgb"
  [ "$r" -gt 180 ] && [ "$g" -lt 80 ] && [ "$b" -lt 80 ] || fail "$1 is $rgb in the middle"
}
# Runs the command given, expecting it to fail with status 1 and one line on stderr that says
# $1, and the levels folder unchanged.
refused() {
  local says=$1 before status=0 said
  shift
  before=$(levels_now)
  said=$("$@" 2>&1 >/dev/null) || status=$?
  [ "$status" -eq 1 ] || fail "status $status for: $*"
  [ "$(wc -l <<<"$said")" -eq 1 ] || fail "more than one line for: $*: $said"
  grep -qF -- "$says" <<<"$said" || fail "unclear message for: $*: $said"
  [ "$(levels_now)" = "$before" ] || fail "the levels changed after: $*"
}

# A wide photo, a tall PNG with a transparent corner and a small picture, each with a red mark in
# its middle; a plain and a grainy one for the file-size limit.
convert -size 1600x900 gradient:navy-gold -fill red -draw "rectangle 780,430 820,470" \
  -quality 92 wide.jpg
convert -size 500x1000 xc:seagreen -fill red -draw "rectangle 230,480 270,520" \
  -alpha set -region 50x50+0+0 -alpha transparent +region tall.png
convert -size 90x60 xc:skyblue -fill red -draw "rectangle 42,27 48,33" small.jpg
convert -size 900x600 xc:skyblue plain.png
convert -size 900x600 xc:gray +noise Random grainy.png
convert -size 50x30 xc:white tiny.png
head -c 3000 wide.jpg >cut.jpg
printf 'a trip to the sea\n' >notes.txt
mkfifo fifo.jpg

count=$(head -n 1 levels/levnum.dat | tr -d '\r')
[ "$count" -eq 12 ] || fail "the game ships $count levels"

said=$(lapinor --add-level wide.jpg tall.png small.jpg)
[ "$(wc -l <<<"$said")" -eq 3 ] || fail "add said: $said"
cmp -s levels/levnum.dat <(printf '15\r\n') || fail "count is $(cat levels/levnum.dat)"
for n in 13 14 15; do
  facts=$(identify -format '%m %w %h %Q %[interlace]' "jpeg:levels/lev$n.res")
  [ "$facts" = "JPEG 600 400 90 None" ] || fail "lev$n.res is $facts"
  red_in_middle "levels/lev$n.res"
done

listing=$(lapinor --list-levels)
[ "$(wc -l <<<"$listing")" -eq 15 ] || fail "listing: $listing"
grep -q '^15  levels/lev15.res  600 x 400, [0-9]* bytes$' <<<"$listing" || fail "listing: $listing"

# A full disk, before the first picture and after the first of two; removing copies pictures too.
refused "File too large" bash -c 'ulimit -f 0; exec "$0" --add-level wide.jpg' ./lapinor
refused "File too large" bash -c 'ulimit -f 64; exec "$0" --add-level plain.png grainy.png' ./lapinor
refused "File too large" bash -c 'ulimit -f 0; exec "$0" --remove-level 13' ./lapinor
leftovers=$(find levels -name '*.new')
[ -z "$leftovers" ] || fail "left behind: $leftovers"

refused "nowhere.jpg: no such file" lapinor --add-level wide.jpg nowhere.jpg
refused "notes.txt: not a JPEG or PNG picture" lapinor --add-level notes.txt
refused "tiny.png: 50 x 30 pixels, smaller than the 60 x 40" lapinor --add-level tiny.png
refused "cut.jpg: damaged or cut short" lapinor --add-level small.jpg cut.jpg
refused "fifo.jpg: cannot be read" lapinor --add-level fifo.jpg
refused "there is no level 16" lapinor --remove-level 16

status=0
lapinor --add-level 2>/dev/null || status=$?
[ "$status" -eq 2 ] || fail "--add-level alone: status $status"
status=0
lapinor --remove-level twelve 2>/dev/null || status=$?
[ "$status" -eq 2 ] || fail "--remove-level twelve: status $status"

cp levels/lev14.res old14
said=$(lapinor --remove-level 13)
[ "$said" = "removed level 13; levels 14 to 15 are now 13 to 14" ] || fail "remove said: $said"
cmp -s levels/levnum.dat <(printf '14\r\n') || fail "count is $(cat levels/levnum.dat)"
cmp -s levels/lev13.res old14 || fail "level 14 did not become 13"
[ ! -e levels/lev15.res ] || fail "lev15.res is still there"

# A journal no level command wrote, planted by hand: listing reads and changes nothing, and the
# commands that change the levels refuse it.
printf 'remove lev05.res\n' >levels/levchange.dat
before=$(levels_now)
status=0
lapinor --list-levels >/dev/null 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "listing with a planted journal: status $status"
[ "$(levels_now)" = "$before" ] || fail "listing with a planted journal changed the levels"
refused "cannot be finished: levels/levchange.dat: not a change the level commands make" \
  lapinor --add-level small.jpg
echo "1 passed, 0 failed"
