#!/usr/bin/env bash
# Starts the game in a copy of its folder under Xvfb, finds its window, checks caption, size and
# pixels, resizes it, and ends it with SIGTERM, which must be an orderly exit.
set -euo pipefail
here=$(dirname "$0")
. "$here/common.sh"
[ $# -ge 1 ] || fail "usage: real_window.sh GAME_DIR"
on_virtual_display "$0" "$@"

work=$(copy_game "$1")
trap 'kill $pid 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
# The plain look, so the board's pixels are known: covered cells black with gray outlines.
printf '1.6b\r\nAnonimus\r\nFALSE\r\nFALSE\r\ndefault\r\nTRUE\r\nTRUE\r\n1000\r\n1000\r\n' \
  >system/settings.dat
./lapinor 2>"$work/stderr.txt" &
pid=$!

wid=$(find_window)

caption=$(xdotool getwindowname "$wid")
[ "$caption" = "Lapinor v.1.6b" ] || fail "caption is '$caption'"
geometry=$(xwininfo -id "$wid")
grep -q "Width: 601" <<<"$geometry" || fail "client width: $geometry"
grep -q "Height: 401" <<<"$geometry" || fail "client height: $geometry"

# The main menu over the covered board: gray outlines at the board's edges.
await_pixel "$work/design.png" 0 12 "128,128,128" "left outline"
[ "$(pixel "$work/design.png" 600 12)" = "128,128,128" ] || fail "right outline"
[ "$(pixel "$work/design.png" 12 12)" = "0,0,0" ] || fail "covered cell"

# Alt+F brings up the frame counter at the top right: white letters on a black box.
xdotool windowfocus --sync "$wid" 2>/dev/null || true
xdotool key --window "$wid" alt+f
until=$((SECONDS + 10))
while :; do
  import -window "$wid" "$work/counter.png"
  white=$(convert "$work/counter.png" -crop 80x14+521+0 -colorspace gray -threshold 60% -format "%[fx:int(mean*w*h)]" info:)
  [ "$white" -gt 20 ] && break
  [ "$SECONDS" -lt "$until" ] || fail "no frame counter after Alt+F ($white white pixels)"
  sleep 0.1
done

# 900 x 500: the height limits the frame, which is 749 wide and centred with bars of 75 and 76.
xdotool windowsize "$wid" 900 500
for _ in $(seq 1 50); do
  grep -q "Width: 900" <<<"$(xwininfo -id "$wid")" && break
  sleep 0.1
done
# Beyond the old width nothing is drawn until the game draws the scaled frame.
await_pixel "$work/scaled.png" 823 12 "128,128,128" "frame's right edge"
[ "$(pixel "$work/scaled.png" 74 12)" = "0,0,0" ] || fail "left bar"
[ "$(pixel "$work/scaled.png" 75 12)" = "128,128,128" ] || fail "frame's left edge: $(pixel "$work/scaled.png" 75 12)"
[ "$(pixel "$work/scaled.png" 825 12)" = "0,0,0" ] || fail "right bar"

kill -TERM "$pid"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status after SIGTERM"
# Whatever sound device there is or is not, the game has nothing to say on a normal run.
[ ! -s "$work/stderr.txt" ] || fail "said on stderr: $(cat "$work/stderr.txt")"
echo "1 passed, 0 failed"
