#!/usr/bin/env bash
# Anonymous memory of the game after start-up against an empty SDL2 window of the same size, both
# on the same virtual display. Usage: memory.sh GAME_DIR EMPTY_WINDOW_BINARY
set -euo pipefail
if [ -z "${LAPINOR_INNER:-}" ]; then
  exec env LAPINOR_INNER=1 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi
anon_kb() { awk '/^RssAnon:/ {print $2}' "/proc/$1/status"; }

empty_bin=$(realpath "$2")
work=$(mktemp -d /tmp/lapinor-mem.XXXXXX)
cp -r "$1"/. "$work"/
cd "$work"
SDL_AUDIODRIVER=dummy ./lapinor & game=$!
SDL_AUDIODRIVER=dummy "$empty_bin" & empty=$!
sleep 2
g=$(anon_kb $game); e=$(anon_kb $empty)
kill -TERM $game $empty; wait $game $empty 2>/dev/null || true
rm -rf "$work"
echo "anonymous memory: game ${g} kB, empty window ${e} kB, difference $(( (g - e) / 1024 )) MB"
