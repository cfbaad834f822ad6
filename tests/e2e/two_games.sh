#!/usr/bin/env bash
# Two games on one folder, as two players on one computer: each ends a game in the hall of fame
# under its own name, the first closes, then the second. The file keeps both results.
set -euo pipefail
here=$(dirname "$0")
. "$here/common.sh"
[ $# -ge 1 ] || fail "usage: two_games.sh GAME_DIR"
on_virtual_display "$0" "$@"

work=$(copy_game "$1")
trap 'kill $pid_a $pid_b 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
printf '1.6b\r\nX\r\nFALSE\r\nFALSE\r\ndefault\r\nTRUE\r\nTRUE\r\n1000\r\n1000\r\n' \
  >system/settings.dat

# From the main menu to the hall of fame under the name $2.
play_as() {
  lose_to_name_entry "$1"
  xdotool key --window "$1" BackSpace
  xdotool type --window "$1" "$2"
  sleep 0.3
  xdotool key --window "$1" Return
  sleep 0.3
}

SDL_AUDIODRIVER=dummy ./lapinor 2>"$work/a.txt" &
pid_a=$!
wid_a=$(find_window_of $pid_a)
SDL_AUDIODRIVER=dummy ./lapinor 2>"$work/b.txt" &
pid_b=$!
wid_b=$(find_window_of $pid_b)
sleep 0.5

play_as "$wid_a" Alice
play_as "$wid_b" Bob
kill -TERM "$pid_a"
wait "$pid_a" || fail "the first game ended with status $?"
kill -TERM "$pid_b"
wait "$pid_b" || fail "the second game ended with status $?"

names=$(sed -n '3p;7p' system/hiscores.dat | tr -d '\r' | sort | tr '\n' ' ')
[ "$names" = "Alice Bob " ] || fail "the hall of fame holds: $(tr -d '\r' <system/hiscores.dat)"
echo "1 passed, 0 failed"
