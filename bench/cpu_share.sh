#!/usr/bin/env bash
# Processor time of the game, and of the X server that shows it, while the main menu stands still in
# a real window for five seconds: the share of one core each, from their clock ticks in /proc.
# Usage: cpu_share.sh GAME_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../tests/e2e/common.sh"
on_virtual_display "$0" "$@"
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

work=$(copy_game "$1")
cd "$work"
# Not the first start, so the game opens on the main menu.
printf '1.6b\r\nAnonimus\r\nFALSE\r\nFALSE\r\ndefault\r\nTRUE\r\nTRUE\r\n1000\r\n1000\r\n' \
  >system/settings.dat
SDL_AUDIODRIVER=dummy ./lapinor & game=$!
trap 'kill -TERM $game 2>/dev/null || true; wait $game 2>/dev/null || true; rm -rf "$work"' EXIT
find_window >/dev/null
server=$(pgrep -n Xvfb)
sleep 1
g0=$(ticks $game); x0=$(ticks "$server")
sleep 5
g1=$(ticks $game); x1=$(ticks "$server")
hz=$(getconf CLK_TCK)
awk -v g=$((g1 - g0)) -v x=$((x1 - x0)) -v hz="$hz" 'BEGIN {
  printf "static menu over 5 s: game %.1f %% of a core, X server %.1f %%\n",
         100 * g / hz / 5, 100 * x / hz / 5 }'
