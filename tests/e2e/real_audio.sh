#!/usr/bin/env bash
# Runs the game in a copy of its folder under Xvfb with SDL's disk audio driver and measures what
# it sent to the sound device: the menu music within the first second of sound, then, after the
# music check box of the settings screen is clicked off (F2, then the box), silence, and soon no
# more asking for sound at all; clicked on again, the music is back. The disk driver takes sound
# at a real device's pace, or slower on a busy machine: the test waits for the sound it measures,
# and for the device to go quiet, never a set time.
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

# Frames (of 8 bytes) the device has taken so far.
taken() { echo $(($(stat -c %s "$out" 2>/dev/null || echo 0) / 8)); }
# Waits, half a minute at most, until the device has taken $1 frames in all; $2 says what for.
await_frames() {
  for _ in $(seq 1 300); do
    [ "$(taken)" -ge "$1" ] && return 0
    sleep 0.1
  done
  fail "the device stopped taking sound: $(taken) frames, $2 needs $1"
}

await_frames 44100 "the first second"
cp "$out" "$work/first.raw"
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
# The game writes its settings as they change: the music is off once the file says so.
for _ in $(seq 1 100); do
  [ "$(sed -n 7p system/settings.dat | tr -d '\r')" = FALSE ] && break
  sleep 0.1
done
[ "$(sed -n 7p system/settings.dat | tr -d '\r')" = FALSE ] || fail "music switch not saved off"
# What was mixed before the switch goes out, then silence, and within a quarter of a second of
# it the device stops asking: it is quiet once it has taken nothing for half a second.
start=$(taken)
last=$start
for _ in $(seq 1 60); do
  sleep 0.5
  [ "$(taken)" = "$last" ] && break
  last=$(taken)
done
[ "$(taken)" = "$last" ] || fail "the device went on taking sound: $(($(taken) - start)) frames"
frames=$((last - start))
[ "$frames" -lt 22050 ] || fail "the device took $frames frames of silence before it stopped"
cp "$out" "$work/after.raw"
# Past the one buffer that may have been mixed before the switch and written after it.
after=$(sox -t raw -r 44100 -e floating-point -b 32 -c 2 "$work/after.raw" -n trim "$((start + 512))s" stat 2>&1 |
  awk '/Maximum amplitude/ {print $3}')
[ -n "$after" ] || after=0
awk -v p="$after" 'BEGIN { exit !(p == 0) }' || fail "music still heard after switching it off (peak $after)"

# Clicked on again, the device wakes and the music is heard.
xdotool click --window "$wid" 1
await_frames $((last + 44100)) "a second of the music switched on again"
cp "$out" "$work/again.raw"
again=$(peak "$work/again.raw" "$((last + 11025))s" 0.75)
loud "$again" || fail "the music switched on again is not heard (peak $again)"
# Switched off once more, as the player left it and as the settings file is checked below.
xdotool click --window "$wid" 1
for _ in $(seq 1 100); do
  [ "$(sed -n 7p system/settings.dat | tr -d '\r')" = FALSE ] && break
  sleep 0.1
done

kill -TERM "$pid"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status after SIGTERM"
grep -q '^FALSE' <(sed -n 7p system/settings.dat | tr -d '\r') || fail "music switch not saved off"
echo "menu peak $first in the first second; after switching music off: peak $after over $frames frames"
echo "1 passed, 0 failed"
