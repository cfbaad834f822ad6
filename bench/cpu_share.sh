#!/usr/bin/env bash
# Processor time of the game process (user and system, from /proc) while it shows a still main
# menu, a paused game and a game being played, in a 601 x 401 window, a 1280 x 853 one and the
# whole of a 1920 x 1080 screen: the share of one core, side by side, and in brackets the part of
# it the sound device's thread takes (mixing, decoding the music) and how many times a second that
# thread woke up (its context switches). It runs in a virtual display of its own under a window
# manager, as a player's desktop has one.
# Usage: cpu_share.sh GAME_DIR [SECONDS] [music|quiet]
#   each figure is taken over SECONDS, 20 unless given; quiet: the music switched off
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../tests/e2e/common.sh"
if [ -z "${LAPINOR_INNER:-}" ]; then
  exec env LAPINOR_INNER=1 bash "$here/../tests/e2e/virtual_display.sh" -s 1920x1080 \
    bash "$0" "$@"
fi
game_dir=$1
seconds=${2:-20}
music=TRUE
[ "${3:-music}" = quiet ] && music=FALSE
hz=$(getconf CLK_TCK)
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# The same for the threads of process $1 that feed the sound device.
sound_ticks() {
  local sum=0 task
  for task in /proc/"$1"/task/*; do
    case $(cat "$task/comm" 2>/dev/null) in SDLAudio*) sum=$((sum + $(ticks "$1/task/${task##*/}"))) ;; esac
  done
  echo $sum
}
# The context switches of those threads, each one a wake-up.
sound_wakes() {
  local sum=0 task
  for task in /proc/"$1"/task/*; do
    case $(cat "$task/comm" 2>/dev/null) in
      SDLAudio*) sum=$((sum + $(awk '/ctxt_switches/ {n += $2} END {print n + 0}' "$task/status"))) ;;
    esac
  done
  echo $sum
}

start_window_manager

# The share of a core process $1 takes over the next $seconds seconds.
share() {
  local before after sound_before sound_after wakes_before wakes_after
  before=$(ticks "$1")
  sound_before=$(sound_ticks "$1")
  wakes_before=$(sound_wakes "$1")
  sleep "$seconds"
  after=$(ticks "$1")
  sound_after=$(sound_ticks "$1")
  wakes_after=$(sound_wakes "$1")
  awk -v t=$((after - before)) -v a=$((sound_after - sound_before)) -v hz="$hz" -v s="$seconds" \
    -v w=$((wakes_after - wakes_before)) \
    'BEGIN { printf "%.2f (%.2f, %d/s)", 100 * t / hz / s, 100 * a / hz / s, w / s }'
}

# Steers the snake round a loop that keeps it off the walls and off itself, at any speed it
# reaches in a minute, until killed.
steer() {
  while true; do
    for key in Right Down Left Up; do
      xdotool key --window "$1" "$key"
      case $key in Down | Up) sleep 0.8 ;; *) sleep 1.2 ;; esac
    done
  done
}

declare -A figures
sizes="601x401 1280x853 1920x1080"
for size in $sizes; do
  work=$(copy_game "$game_dir")
  returning_player "$work" "$music"
  (cd "$work" && SDL_AUDIODRIVER=dummy exec ./lapinor) &
  game=$!
  wid=$(find_window_of $game)
  if [ "$size" = 1920x1080 ]; then
    xdotool key --window "$wid" F11
  elif [ "$size" != 601x401 ]; then
    xdotool windowsize --sync "$wid" "${size%x*}" "${size#*x}"
  fi
  sleep 2  # the start and the change of size settle
  figures[menu,$size]=$(share $game)
  xdotool key --window "$wid" Return
  sleep 0.3
  xdotool key --window "$wid" p
  sleep 0.5
  figures[paused,$size]=$(share $game)
  xdotool key --window "$wid" p
  steer "$wid" &
  steering=$!
  figures[playing,$size]=$(share $game)
  kill $steering 2>/dev/null || true
  wait $steering 2>/dev/null || true
  kill -TERM $game 2>/dev/null || true
  wait $game 2>/dev/null || true
  rm -rf "$work"
done
kill $wm 2>/dev/null || true

printf '%-26s' "% of a core over ${seconds} s"
for size in $sizes; do printf '%22s' "$size"; done
printf '\n'
for what in menu paused playing; do
  case $what in menu) label="still main menu" ;; paused) label="paused game" ;; *) label="playing" ;; esac
  printf '%-26s' "$label"
  for size in $sizes; do printf '%22s' "${figures[$what,$size]}"; done
  printf '\n'
done

# What the game is held to: playing costs at most 1 % of a core for the whole process, in a
# window and on the whole screen; nothing wakes the sound thread while nothing plays, as in a
# paused game (the music pauses with it).
verdict() { awk -v v="$1" -v t="$2" 'BEGIN { print (v <= t ? "within" : "OVER") }'; }
for size in 601x401 1920x1080; do
  figure=${figures[playing,$size]%% *}
  printf 'playing at %-10s %6s %% of a core   target <= 1 %%   %s\n' "$size" "$figure" \
    "$(verdict "$figure" 1)"
done
wakes=${figures[paused,601x401]##*, }
wakes=${wakes%/s)}
printf 'sound thread, paused game %6s wake-ups/s    target 0        %s\n' "$wakes" "$(verdict "$wakes" 0)"
