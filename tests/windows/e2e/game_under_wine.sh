#!/usr/bin/env bash
# The Windows game under wine against the desktop game, on one virtual display with a window
# manager: the main menu and the help screen are the desktop's frames pixel for pixel; keys start
# and steer a game into the wall, a name typed in Russian goes into the hall of fame, the frame
# scales into a resized window, which the next start opens at again, and the files it saves are
# the desktop's bytes.
#   game_under_wine.sh WINDOWS_GAME_DIR DESKTOP_GAME_DIR WINE_RUN
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../e2e/common.sh"
[ $# -eq 3 ] || fail "usage: game_under_wine.sh WINDOWS_GAME_DIR DESKTOP_GAME_DIR WINE_RUN"
on_virtual_display "$0" "$@"
windows_game=$1 desktop_game=$2 wine_run=$3

start_window_manager
shots=$(mktemp -d /tmp/lapinor-wine-shots.XXXXXX)
pid=""
# The screenshots of a failed run are kept for a look, in a folder the failure names.
trap 'status=$?; kill $pid $wm 2>/dev/null || true
      if [ "$status" -ne 0 ]; then echo "screenshots kept in $shots" >&2; else rm -rf "$shots"; fi
      rm -rf "${desktop:-}" "${windows:-}"' EXIT

# Plays the game in the current folder, started by "$@": a screenshot of the menu and of the help
# into $shots/$name-*.png, then a game lost to the wall and the name "Аня" typed in.
play() {
  local name=$1
  shift
  returning_player "$PWD" FALSE
  # Both in English: the desktop's from the locale, Windows' from the user interface's language,
  # which wine takes from the locale this machine has (its default, English, where it has no
  # Russian one).
  LANG=en_US.UTF-8 "$@" 2>"$PWD/stderr.txt" &
  pid=$!
  wid=$(find_window)
  xdotool windowactivate --sync "$wid" 2>/dev/null || true
  expect_size 601 401 "$name at its start"
  sleep 1
  import -window "$wid" "$shots/$name-menu.png"
  xdotool key --window "$wid" F1
  sleep 1
  import -window "$wid" "$shots/$name-help.png"
  xdotool key --window "$wid" Escape
  sleep 0.5
  lose_to_name_entry "$wid"
  xdotool key --window "$wid" ctrl+a BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace \
    BackSpace BackSpace
  xdotool type --window "$wid" --delay 120 "Аня"
  sleep 0.3
  xdotool key --window "$wid" Return
  sleep 0.5
  # 900 x 500: the height limits the frame, which is 749 wide and centred with bars of 75 and 76.
  # (At the screen's corner: wine under a display without RandR takes the screen for 1024 wide
  # and leaves undrawn what lies beyond.)
  xdotool windowmove "$wid" 0 0
  xdotool windowsize "$wid" 900 500
  expect_size 900 500 "$name resized"
  sleep 0.5
  import -window "$wid" "$shots/$name-scaled.png"
  # The bars are black, and the frame's edge columns are not: the board's outline, or the red
  # outline of a rabbit the game happened to put in a corner cell.
  local x seen
  for x in 74:bar 75:frame 823:frame 825:bar; do
    seen=$(pixel "$shots/$name-scaled.png" "${x%%:*}" 12)
    case ${x#*:}:$seen in bar:0,0,0 | frame:128,128,128 | frame:255,0,0) ;;
      *) fail "$name scaled to 900 x 500: the ${x#*:} at x ${x%%:*} is $seen" ;;
    esac
  done
  close_as_a_player "$wid" "$pid" || fail "$name: the game did not end when its window was closed"
  wait "$pid" || fail "$name: exit status $?"
  pid=""
}

desktop=$(copy_game "$desktop_game")
# The desktop game is given a keyboard with the Russian letters beside the English ones. Without
# them xdotool maps each letter to a spare key for the moment it types it and maps it back, and a
# game slow to read the key under load reads it after, as a key with no letter: the name came out
# short. Wine reads letters only from the keyboard's first layout, and reads a key mapped for the
# moment in time: the Windows game is given the plain keyboard.
setxkbmap -layout us,ru
(cd "$desktop" && SDL_AUDIODRIVER=dummy play desktop ./lapinor)
setxkbmap -layout us
windows=$(copy_game "$windows_game")
(cd "$windows" && play windows "$wine_run" ./lapinor.exe)
# The window opens again as the last game left it.
(
  cd "$windows"
  "$wine_run" ./lapinor.exe 2>/dev/null &
  pid=$!
  wid=$(find_window)
  expect_size 900 500 "the Windows game started again"
  close_as_a_player "$wid" "$pid" || fail "the Windows game started again did not end when closed"
  wait "$pid" || fail "the Windows game started again ended with $?"
)

for screen in menu help; do
  differ=$(compare -metric AE "$shots/desktop-$screen.png" "$shots/windows-$screen.png" null: 2>&1 || true)
  [ "$differ" = 0 ] || fail "the $screen differs from the desktop's in $differ pixels"
done
for file in system/hiscores.dat system/settings.dat; do
  cmp -s "$desktop/$file" "$windows/$file" ||
    fail "$file: desktop $(od -c "$desktop/$file" | head -5), Windows $(od -c "$windows/$file" | head -5)"
done
grep -q "$(printf '\xc0\xed\xff')" "$windows/system/hiscores.dat" ||
  fail "the name is not Аня in Windows-1251: $(od -c "$windows/system/hiscores.dat" | head -5)"
echo "1 passed, 0 failed"
