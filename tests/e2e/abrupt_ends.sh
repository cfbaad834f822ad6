#!/usr/bin/env bash
# A result named, then the game ended without the window being closed: by a hang-up (the
# terminal that started it closed), a request to end, its display going away, and a kill that
# gives it no say at all. The result is in the hall of fame every time.
set -euo pipefail
here=$(dirname "$0")
. "$here/common.sh"
[ $# -ge 1 ] || fail "usage: abrupt_ends.sh GAME_DIR"

work=$(copy_game "$1")
trap 'kill $pid $display_pid 2>/dev/null || true; rm -rf "$work"' EXIT
pid=""
display_pid=""
cd "$work"

# A display of this case's own, as one of them ends it; the server picks a free number.
start_display() {
  rm -f display.txt
  Xvfb -displayfd 5 -screen 0 1280x1024x24 -noreset -nolisten tcp 5>display.txt 2>display.log &
  display_pid=$!
  # As virtual_display.sh waits for its server: half a minute for a machine busy with building.
  for _ in $(seq 1 600); do
    [ -s display.txt ] && { export DISPLAY=":$(head -n 1 display.txt)"; return 0; }
    kill -0 "$display_pid" 2>/dev/null || fail "Xvfb ended: $(cat display.log)"
    sleep 0.05
  done
  fail "no virtual display started"
}

# Waits up to ten seconds for the game to end; sets status to its exit status.
ended() {
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "the game is still running after the $1"
  status=0
  wait "$pid" || status=$?
}

# How each case ends the game, and the exit status it then has.
declare -A statuses=([hangup]=0 [terminate]=0 [display]=1 [kill]=137)
for way in hangup terminate display kill; do
  rm -f system/hiscores.dat
  returning_player .
  start_display
  start_game
  lose_to_name_entry "$wid"
  xdotool key --window "$wid" --repeat 8 BackSpace
  name="Ends by ${way}"
  xdotool type --window "$wid" "$name"
  xdotool key --window "$wid" Return
  # The game writes a result as it is counted; the game is ended once it has, as a player ends it
  # after seeing the name go in. Looked for while the game runs, ten seconds at most.
  for _ in $(seq 1 100); do
    grep -qF "$name" system/hiscores.dat 2>/dev/null && break
    sleep 0.1
  done
  case $way in
    hangup) kill -HUP "$pid" ;;
    terminate) kill -TERM "$pid" ;;
    display) kill -KILL "$display_pid" ;;
    kill) kill -KILL "$pid" ;;
  esac
  ended "$way"
  [ "$status" -eq "${statuses[$way]}" ] || fail "$way: the game ended with status $status"
  grep -qF "$name" system/hiscores.dat ||
    fail "$way: the hall of fame holds: $(tr -d '\r' <system/hiscores.dat 2>/dev/null)"
  if [ "$way" = display ]; then
    grep -q "the display went away" stderr.txt || fail "display: it said: $(cat stderr.txt)"
  fi
  kill "$display_pid" 2>/dev/null || true
  wait "$display_pid" 2>/dev/null || true
done
echo "1 passed, 0 failed"
