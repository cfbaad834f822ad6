#!/usr/bin/env bash
# Runs the game in a copy of its folder under Xvfb with SDL's disk audio driver and measures what
# it sent to the sound device: the menu music within the first second, then, after the music
# check box of the settings screen is clicked off (F2, then the box), silence, and soon no more
# asking for sound at all; clicked on again, the music is back.
set -euo pipefail
here=$(dirname "$0")
. "$here/common.sh"
[ $# -ge 1 ] || fail "usage: real_audio.sh GAME_DIR"
on_virtual_display "$0" "$@"

[ -f "$1/sounds/inmenu.mp3" ] || fail "no music in $1/sounds: build the game's content first"
work=$(copy_game "$1")
trap 'kill $pid 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
# A player who has been here before: the main menu comes first, music and effects on.
printf '1.6b\r\nAnonimus\r\nFALSE\r\nFALSE\r\ndefault\r\nFALSE\r\nTRUE\r\n1000\r\n1000\r\n' \
  >system/settings.dat
out="$work/device.raw"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out" ./lapinor 2>"$work/stderr.txt" &
pid=$!

# Peak amplitude of the device's output (44.1 kHz, stereo, 32-bit float) from second $2 for $3
# seconds.
peak() {
  sox -t raw -r 44100 -e floating-point -b 32 -c 2 "$1" -n trim "$2" "$3" stat 2>&1 |
    awk '/Maximum amplitude/ {print $3}'
}
loud() { awk -v p="$1" 'BEGIN { exit !(p > 0.01) }'; }

sleep 1
cp "$out" "$work/first.raw"
bytes=$(stat -c %s "$work/first.raw")
[ "$bytes" -gt 0 ] || fail "nothing reached the sound device in the first second"
first=$(peak "$work/first.raw" 0 1)
loud "$first" || fail "the main menu is silent in the first second (peak $first)"

wid=$(find_window)
xdotool windowfocus --sync "$wid" 2>/dev/null || true
xdotool key --window "$wid" F2
sleep 0.3
# The music check box of the settings screen, 30 x 30 at (100, 70) of the unscaled window.
xdotool mousemove --window "$wid" 115 85
sleep 0.2
xdotool click --window "$wid" 1
sleep 0.5
start=$(( $(stat -c %s "$out") / 8 ))
sleep 1.5
cp "$out" "$work/after.raw"
frames=$(( $(stat -c %s "$work/after.raw") / 8 - start ))
# With nothing to play the device sleeps within a quarter of a second of silence.
[ "$frames" -lt 22050 ] || fail "the device went on taking silence ($frames frames in 1.5 s)"
after=0
if [ "$frames" -gt 0 ]; then
  after=$(sox -t raw -r 44100 -e floating-point -b 32 -c 2 "$work/after.raw" -n trim "${start}s" stat 2>&1 |
    awk '/Maximum amplitude/ {print $3}')
fi
awk -v p="$after" 'BEGIN { exit !(p == 0) }' || fail "music still heard after switching it off (peak $after)"

xdotool click --window "$wid" 1
sleep 1
cp "$out" "$work/again.raw"
again_frames=$(( $(stat -c %s "$work/again.raw") / 8 - start - frames ))
[ "$again_frames" -gt 22050 ] || fail "the device did not wake for the music ($again_frames frames in 1 s)"
again=$(sox -t raw -r 44100 -e floating-point -b 32 -c 2 "$work/again.raw" -n trim "$((start + frames))s" stat 2>&1 |
  awk '/Maximum amplitude/ {print $3}')
loud "$again" || fail "the music switched on again is not heard (peak $again)"
# Switched off once more, as the player left it and as the settings file is checked below.
xdotool click --window "$wid" 1
sleep 0.3

kill -TERM "$pid"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status after SIGTERM"
grep -q '^FALSE' <(sed -n 7p system/settings.dat | tr -d '\r') || fail "music switch not saved off"
echo "menu peak $first in the first second; after switching music off: peak $after over $frames frames;" \
  "on again: peak $again"
echo "1 passed, 0 failed"
