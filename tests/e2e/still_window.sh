#!/usr/bin/env bash
# The game sends its window nothing while its frame stays the same, so the window must show that
# frame again by itself: covered by another window and uncovered, or minimised and restored, the
# still main menu comes back pixel for pixel.
set -euo pipefail
here=$(dirname "$0")
. "$here/common.sh"
[ $# -ge 1 ] || fail "usage: still_window.sh GAME_DIR"
on_virtual_display "$0" "$@"

work=$(copy_game "$1")
pid=""
cover=""
trap 'kill $pid $cover $wm 2>/dev/null || true; wait $pid 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
start_window_manager
returning_player "$work"
start_game
sleep 1
import -window "$wid" "$work/before.png"

# The same picture as at first, or a failure naming when it was not.
expect_as_before() {
  local differ
  differ=$(compare -metric AE "$work/before.png" "$work/$1.png" null: 2>&1 || true)
  [ "$differ" = 0 ] || fail "$1: $differ pixels differ from the menu as it was"
}

eval "$(xdotool getwindowgeometry --shell "$wid")"
xmessage -geometry "400x300+$((X + 50))+$((Y + 50))" "over the game" &
cover=$!
sleep 1
kill $cover
cover=""
sleep 1
import -window "$wid" "$work/uncovered.png"
expect_as_before uncovered

xdotool windowminimize --sync "$wid"
sleep 0.5
xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowmap --sync "$wid"
sleep 1
import -window "$wid" "$work/restored.png"
expect_as_before restored
echo "ok: the still menu shows again uncovered and restored"
