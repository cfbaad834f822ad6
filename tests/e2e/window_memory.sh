#!/usr/bin/env bash
# Under a window manager: the window opens as the last game left it. Filled with F11 and left by
# the menu's Exit, the game comes back filling the screen; dragged to a size and closed, it comes
# back at that size. A size the screen has no room for, or a damaged file, opens the window at the
# frame's size; --window and --fullscreen decide for one run and leave what was kept alone. The
# settings file stays byte for byte as it was.
set -euo pipefail
here=$(dirname "$0")
. "$here/common.sh"
[ $# -ge 1 ] || fail "usage: window_memory.sh GAME_DIR"
on_virtual_display "$0" "$@"

work=$(copy_game "$1")
pid=""
trap '[ -z "$pid" ] || kill $pid 2>/dev/null || true; kill $wm 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
start_window_manager

settings='1.6b\r\nAnonimus\r\nFALSE\r\nFALSE\r\ndefault\r\nTRUE\r\nTRUE\r\n1000\r\n1000\r\n'
printf "$settings" >system/settings.dat
kept=system/window.dat

start() {
  SDL_AUDIODRIVER=dummy ./lapinor "$@" 2>>"$work/stderr.txt" &
  pid=$!
  wid=$(find_window)
  xdotool windowactivate --sync "$wid" 2>/dev/null || true
  sleep 0.5
}
# The game ends within ten seconds, with exit status 0.
ended() {
  local status=0
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "the game did not end"
  wait "$pid" || status=$?
  pid=""
  [ "$status" -eq 0 ] || fail "exit status $status"
}
# A click on the main menu's "Exit" while the game fills the 1280 x 1024 screen: the frame stands
# 1280 x 854 from row 85, the button at 200..400 x 320..360 of its 601 x 401.
exit_by_menu_on_the_whole_screen() {
  xdotool mousemove --window "$wid" 639 810
  sleep 0.3
  xdotool click 1
  ended
}
close() {
  kill -TERM "$pid"
  ended
}
expect_kept() {
  [ "$(cat "$kept")" = "$1" ] || fail "$2: kept '$(cat "$kept" 2>/dev/null)', expected '$1'"
}

start
expect_size 601 401 "first start"
xdotool key F11
expect_size 1280 1024 "after F11"
exit_by_menu_on_the_whole_screen
expect_kept "601x401 fullscreen" "left filling the screen"

start
expect_size 1280 1024 "started again after F11 and Exit"
xdotool key F11
expect_size 601 401 "F11 back to the window"
xdotool windowsize "$wid" 900 600
expect_size 900 600 "dragged larger"
close
expect_kept "900x600 window" "closed at 900 x 600"

start
expect_size 900 600 "started again after a drag"
close

# One run on the command line's word; what was kept stays for the next.
start --window=800x500
expect_size 800 500 "--window=800x500"
close
expect_kept "900x600 window" "after --window"
start --fullscreen
expect_size 1280 1024 "--fullscreen"
close
expect_kept "900x600 window" "after --fullscreen"

# No room for it on this screen, and damaged files: the frame's size.
for left in "1500x600 window" "900x600 sideways" "$(head -c 100000 /dev/urandom | base64 -w0)"; do
  printf '%s\n' "$left" >"$kept"
  start
  expect_size 601 401 "kept '${left:0:20}'"
  close
done

cmp system/settings.dat <(printf "$settings") || fail "the settings file changed"
[ ! -s "$work/stderr.txt" ] || fail "said on stderr: $(cat "$work/stderr.txt")"
echo "1 passed, 0 failed"
