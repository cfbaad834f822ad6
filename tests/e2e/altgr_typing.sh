#!/usr/bin/env bash
# Letters typed with AltGr held reach the name of a hall-of-fame entry. AltGr is the right Alt
# key (X keycode 108); on a Polish or German keyboard it types ą, @ or €, here the plain letters
# of the test display's layout, which is all the game sees the difference by. Ctrl or the left
# Alt with a letter still type nothing. The same keys typed while the game is held up (stopped, as
# a busy machine holds it up for a moment) count as they were typed, though the game then reads
# them all at once.
set -euo pipefail
here=$(dirname "$0")
. "$here/common.sh"
[ $# -ge 1 ] || fail "usage: altgr_typing.sh GAME_DIR"
on_virtual_display "$0" "$@"

work=$(copy_game "$1")
trap 'kill $pid 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
printf '1.6b\r\nX\r\nFALSE\r\nFALSE\r\ndefault\r\nTRUE\r\nTRUE\r\n1000\r\n1000\r\n' \
  >system/settings.dat
SDL_AUDIODRIVER=dummy ./lapinor 2>"$work/stderr.txt" &
pid=$!
wid=$(find_window)
xdotool windowfocus --sync "$wid" 2>/dev/null || true
sleep 0.5

type_keys() {
  xdotool keydown 108 key a e keyup 108
  xdotool keydown 37 key b keyup 37 # left Ctrl
  xdotool keydown 64 key c keyup 64 # left Alt
  xdotool key z
}
lose_to_name_entry "$wid"
xdotool key --window "$wid" BackSpace
type_keys
sleep 0.3
kill -STOP "$pid"
# Each xdotool waits for the server to take its keys, so all of them wait for the game at once.
type_keys
kill -CONT "$pid"
sleep 0.3
xdotool key --window "$wid" Return
sleep 0.3
kill -TERM "$pid"
wait "$pid" || fail "exit status $?"
name=$(sed -n 3p system/hiscores.dat | tr -d '\r')
[ "$name" = "aezaez" ] || fail "name typed as '$name', not 'aezaez'"
echo "1 passed, 0 failed"
