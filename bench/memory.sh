#!/usr/bin/env bash
# Anonymous memory of the game after start-up against an empty SDL2 window of the same size, both
# on the same virtual display, each measured once its window is on the screen and has settled.
# Usage: memory.sh GAME_DIR EMPTY_WINDOW_BINARY
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../tests/e2e/common.sh"
if [ -z "${LAPINOR_INNER:-}" ]; then
  exec env LAPINOR_INNER=1 bash "$here/../tests/e2e/virtual_display.sh" bash "$0" "$@"
fi
anon_kb() { awk '/^RssAnon:/ {print $2}' "/proc/$1/status"; }

empty_bin=$(realpath "$2")
work=$(mktemp -d /tmp/lapinor-mem.XXXXXX)
cp -r "$1"/. "$work"/
cd "$work"
SDL_AUDIODRIVER=dummy ./lapinor & game=$!
SDL_AUDIODRIVER=dummy "$empty_bin" & empty=$!
trap 'kill -TERM $game $empty 2>/dev/null || true; rm -rf "$work"' EXIT
find_window '^Lapinor' >/dev/null
find_window '^empty$' >/dev/null   # bench/EmptyWindow.cpp's caption
# Long enough for the game's first frames, its skin and its sound device.
sleep 1
g=$(anon_kb $game); e=$(anon_kb $empty)
kill -TERM $game $empty; wait $game $empty 2>/dev/null || true
echo "anonymous memory: game ${g} kB, empty window ${e} kB, difference $(( (g - e) / 1024 )) MB"
