#!/usr/bin/env bash
# Start to first frame of the real game, natively (SDL) and as the Windows build under wine (with
# its wine server already running, as a player's Windows has its system running), by turns, RUNS
# times each (5 unless given), on one virtual display: the time from starting the program until
# its window shows the main menu's first frame (the board's outline at its place), median of each
# and their ratio. Each run starts from a fresh copy of its game folder.
#
#     start_ratio.sh NATIVE_GAME_DIR WINDOWS_GAME_DIR [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../tests/e2e/common.sh"
[ $# -ge 2 ] || fail "usage: start_ratio.sh NATIVE_GAME_DIR WINDOWS_GAME_DIR [RUNS]"
on_virtual_display "$0" "$@"
native_game=$(realpath "$1")
windows_game=$(realpath "$2")
runs=${3:-5}
wine_run=$here/../../tools/windows/wine-run.sh
scratch=$(mktemp -d)
start_window_manager
trap 'kill $wm 2>/dev/null || true; rm -rf "$scratch"' EXIT
# The first wine program of a run also starts wine's server: not part of any start measured.
"$wine_run" cmd /c exit >/dev/null 2>&1 || true

now_ms() { date +%s%3N; }

# Milliseconds from "$@" started in a fresh copy of $1 to its first frame on screen.
first_frame_ms() {
  local game=$1
  shift
  local work
  work=$(copy_game "$game")
  returning_player "$work" FALSE
  cd "$work"
  local start id="" shown=""
  start=$(now_ms)
  SDL_AUDIODRIVER=dummy "$@" >/dev/null 2>&1 &
  local pid=$!
  for _ in $(seq 1 3000); do
    id=$(xdotool search --onlyvisible --name '^Lapinor' 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ] && [ "$(pixel "x:$id" 0 12 2>/dev/null)" = "128,128,128" ]; then
      shown=$(now_ms)
      break
    fi
    sleep 0.005
  done
  # Closed as a player closes it (the wrapper that starts wine's game is not the game itself),
  # and gone before the next run's window is looked for.
  [ -n "$id" ] && xdotool windowactivate --sync "$id" key alt+F4 2>/dev/null
  wait "$pid" 2>/dev/null || true
  while xdotool search --name '^Lapinor' >/dev/null 2>&1; do sleep 0.05; done
  cd "$scratch"
  rm -rf "$work"
  [ -n "$shown" ] || fail "no first frame from $*"
  echo $((shown - start))
}

for _ in $(seq 1 "$runs"); do
  echo "native $(first_frame_ms "$native_game" ./lapinor)" >>"$scratch/times.txt"
  echo "windows $(first_frame_ms "$windows_game" "$wine_run" ./lapinor.exe)" >>"$scratch/times.txt"
done
awk '
  { t[$1] = t[$1] " " $2 }
  function median(list,   v, k, i, j, x) {
    k = split(list, v, " ")
    for (i = 2; i <= k; ++i) { x = v[i]; for (j = i - 1; j >= 1 && v[j] > x; --j) v[j + 1] = v[j]; v[j + 1] = x }
    return k % 2 ? v[(k + 1) / 2] : (v[k / 2] + v[k / 2 + 1]) / 2
  }
  END {
    a = median(t["native"]); b = median(t["windows"])
    printf "Start to first frame: native %d ms, Windows under wine %d ms (%.2fx), medians of %d\n",
           a, b, b / a, split(t["native"], unused, " ")
  }' "$scratch/times.txt"
