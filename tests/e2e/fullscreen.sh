#!/usr/bin/env bash
# Under a window manager (openbox, as a player's desktop has one): F11 fills the screen with the
# letterboxed frame and brings the window back to its size; Alt+Enter does the same; Enter alone
# is still the game's. The window cannot be made smaller than half the frame. Screenshots are
# kept in $LAPINOR_SHOTS when it names a folder.
set -euo pipefail
here=$(dirname "$0")
. "$here/common.sh"
[ $# -ge 1 ] || fail "usage: fullscreen.sh GAME_DIR"
on_virtual_display "$0" "$@"

work=$(copy_game "$1")
trap 'kill $pid $wm 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
start_window_manager

returning_player "$work"
start_game
sleep 0.5

shot() {
  import -window "$wid" "$work/$1.png"
  [ -z "${LAPINOR_SHOTS:-}" ] || cp "$work/$1.png" "$LAPINOR_SHOTS/"
}
# The 1280 x 1024 screen holds the frame 1280 x 854 from row 85: bars above and below, the board's
# gray outline down its left edge.
expect_fullscreen_letterbox() {
  shot "$1"
  [ "$(pixel "$work/$1.png" 640 40)" = "0,0,0" ] || fail "$1: bar above"
  [ "$(pixel "$work/$1.png" 640 1000)" = "0,0,0" ] || fail "$1: bar below"
  [ "$(pixel "$work/$1.png" 0 300)" = "128,128,128" ] || fail "$1: left outline $(pixel "$work/$1.png" 0 300)"
}

expect_size 601 401 "at start"
xdotool key F11
expect_size 1280 1024 "after F11"
expect_fullscreen_letterbox f11
xdotool key F11
expect_size 601 401 "after F11 again"
shot windowed
[ "$(pixel "$work/windowed.png" 0 12)" = "128,128,128" ] || fail "windowed: left outline"
[ "$(pixel "$work/windowed.png" 12 12)" = "0,0,0" ] || fail "windowed: covered cell"

xdotool key alt+Return
expect_size 1280 1024 "after Alt+Enter"
expect_fullscreen_letterbox alt_enter
xdotool key alt+Return
expect_size 601 401 "after Alt+Enter again"

# A resized window goes back to its own size, not the first one.
xdotool windowsize "$wid" 900 600
expect_size 900 600 "dragged larger"
xdotool key F11
expect_size 1280 1024 "from 900 x 600"
xdotool key F11
expect_size 900 600 "back from the whole screen"
shot 900x600

xdotool windowsize "$wid" 1200 300
expect_size 1200 300 "wide and low"
shot 1200x300
xdotool windowsize "$wid" 100 80
expect_size 300 200 "squeezed"

# Enter alone still answers the main menu: a new game, its orange snake lying along the fifth row.
xdotool windowsize "$wid" 601 401
expect_size 601 401 "design size"
xdotool key Return
sleep 0.5
shot playing
orange=$(convert "$work/playing.png" -crop 601x25+0+100 +repage \
  -fx "(r>0.8 && g>0.6 && g<0.9 && b<0.4) ? 1 : 0" -format "%[fx:int(mean*w*h+0.5)]" info:)
[ "$orange" -gt 100 ] || fail "Enter did not start a game ($orange snake pixels)"
grep -q "Width: 601" <<<"$(xwininfo -id "$wid")" || fail "Enter changed the window"

kill -TERM "$pid"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status after SIGTERM"
[ ! -s "$work/stderr.txt" ] || fail "said on stderr: $(cat "$work/stderr.txt")"
echo "1 passed, 0 failed"
