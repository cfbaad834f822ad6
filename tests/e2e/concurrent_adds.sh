#!/usr/bin/env bash
# Two --add-level run at once on one game folder, again and again: each run that says it made
# level N has its own picture at N, no two runs claim the same number, the count takes in exactly
# the levels made, and nothing is left behind. A run may only fail by saying the folder is busy.
# Usage: concurrent_adds.sh GAME_DIR [PAIRS] (10 pairs unless told).
set -euo pipefail
here=$(dirname "$0")
. "$here/common.sh"
[ $# -ge 1 ] || fail "usage: concurrent_adds.sh GAME_DIR [PAIRS]"
pairs=${2:-10}
work=$(copy_game "$1")
trap 'rm -rf "$work"' EXIT
cd "$work"

lapinor() { env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 60 ./lapinor "$@"; }
convert -size 800x600 xc:khaki a.jpg
convert -size 640x480 xc:teal b.png
cp -r levels pristine
start=$(head -n 1 levels/levnum.dat | tr -d '\r')

# The level each picture makes, by its bytes, made alone first.
declare -A sum
for p in a.jpg b.png; do
  lapinor --add-level "$p" >/dev/null
  sum[${p%%.*}]=$(md5sum <"levels/lev$((start + 1)).res")
  rm -rf levels && cp -r pristine levels
done
[ "${sum[a]}" != "${sum[b]}" ] || fail "the two pictures make the same level"

lost=0 false_successes=0 busy=0 failed=0 wrong_counts=0 left=0
for ((i = 1; i <= pairs; i++)); do
  rm -rf levels && cp -r pristine levels
  lapinor --add-level a.jpg >out.a 2>err.a &
  pa=$!
  lapinor --add-level b.png >out.b 2>err.b &
  pb=$!
  sa=0 sb=0
  wait $pa || sa=$?
  wait $pb || sb=$?
  made=0 claimed=""
  for p in a b; do
    status=s$p
    if [ "${!status}" -ne 0 ]; then
      if grep -q "busy" "err.$p"; then busy=$((busy + 1)); else failed=$((failed + 1)); fi
      continue
    fi
    n=$(sed -n 's/^level \([0-9]*\): .*/\1/p' "out.$p")
    [ -n "$n" ] || fail "pair $i: $p said: $(cat "out.$p")"
    made=$((made + 1))
    file=$(printf 'levels/lev%02d.res' "$n")
    if grep -qx "$n" <<<"$claimed"; then
      false_successes=$((false_successes + 1))
    fi
    claimed+="$n"$'\n'
    if [ ! -f "$file" ] || [ "$(md5sum <"$file")" != "${sum[$p]}" ]; then
      lost=$((lost + 1))
    fi
  done
  count=$(head -n 1 levels/levnum.dat | tr -d '\r')
  [ "$count" -eq $((start + made)) ] || wrong_counts=$((wrong_counts + 1))
  leftovers=$(find levels -name '*.new' -o -name 'levchange*')
  [ -z "$leftovers" ] || left=$((left + 1))
done
echo "$pairs pairs: $lost lost levels, $false_successes false successes, $busy busy," \
  "$failed failed otherwise, $wrong_counts wrong counts, $left left files behind"
[ $((lost + false_successes + failed + wrong_counts + left)) -eq 0 ] ||
  fail "levels lost, claimed twice, refused or left behind"
echo "1 passed, 0 failed"
