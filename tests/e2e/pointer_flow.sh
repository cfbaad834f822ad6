#!/usr/bin/env bash
# Works the game with the mouse alone in a real window: from the help screen of a new install to
# the main menu, into the settings to switch the frame counter on, back, into a new game, and out
# through "Выход" (exit); screenshots on the way show each highlight and each screen, and the
# saved settings show the switch.
set -euo pipefail
here=$(dirname "$0")
. "$here/common.sh"
[ $# -ge 1 ] || fail "usage: pointer_flow.sh GAME_DIR"
on_virtual_display "$0" "$@"

work=$(copy_game "$1")
trap 'kill $pid 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
SDL_AUDIODRIVER=dummy ./lapinor 2>"$work/stderr.txt" &
pid=$!

wid=$(find_window)
sleep 0.5

n=0
# Points the mouse at (x, y) of the window, or clicks there; `expect` then waits for the picture.
hover() { xdotool mousemove --window "$wid" "$1" "$2"; }
click() { xdotool click 1; }
expect() { # expect X Y [!]R,G,B WHAT: in a new screenshot, once the game has drawn it
  n=$((n + 1))
  shot="$work/shot$n.png"
  await_pixel "$shot" "$@"
}

silver="192,192,192"
# A new install opens on the help screen; "В меню" (to the menu) turns green under the pointer.
hover 480 370
expect 400 300 "$silver" "help screen's Readme button"
expect 402 387 "0,128,0" "hot 'to the menu'"
click
# The main menu without a game: five buttons, the board showing where "В игру" would be.
expect 200 120 "$silver" "main menu's new-game button"
[ "$(pixel "$shot" 200 80)" != "$silver" ] || fail "a resume button without a game"
hover 300 190
expect 202 207 "126,86,1" "hot settings button"
click
# The settings: the frame-counter box lights up, and a click ticks it.
hover 365 165
expect 375 175 "55,124,189" "hot frame-counter box"
[ "$(pixel "$shot" 380 135)" != "255,255,0" ] || fail "a tick before the click"
click
expect 380 135 "255,255,0" "yellow tick of the hot box"
hover 500 300
expect 380 135 "255,255,255" "white tick once the pointer has left"
expect 375 175 "0,0,0" "box no longer hot"
hover 300 350
expect 202 367 "0,128,0" "hot OK"
click
expect 200 120 "$silver" "back on the main menu"
hover 300 140
expect 202 157 "0,128,0" "hot new game"
click
expect 200 120 "!$silver" "the menu is still drawn after a new game"
[ "$(pixel "$shot" 202 157)" != "0,128,0" ] || fail "the menu is still drawn after a new game"

# Back to the menu by key, where "В игру" now shows, and out through "Выход".
xdotool key --window "$wid" Escape
hover 300 340
expect 200 70 "$silver" "resume button after a game was set up"
expect 202 357 "255,0,0" "hot exit"
xdotool click 1
status=0
for _ in $(seq 1 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the game did not end after 'exit'"
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
[ "$(sed -n 4p system/settings.dat | tr -d '\r')" = "TRUE" ] || fail "frame counter not saved on"
[ ! -s "$work/stderr.txt" ] || { cat "$work/stderr.txt"; }
echo "1 passed, 0 failed"
