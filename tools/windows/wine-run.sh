#!/usr/bin/env bash
# Runs a Windows program of the game's under wine, quietly and without wine's own prompts:
#   wine-run.sh PROGRAM.exe [ARGUMENTS...]
# The wine prefix is LAPINOR_WINEPREFIX when set, else one beside the build (made on first use).
# A wine server kept running (`wineserver -p`) makes each later program start in a tenth of a
# second instead of seconds; `wine-run.sh --stop` ends it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export WINEPREFIX=${LAPINOR_WINEPREFIX:-$here/../../build-windows/wine}
export WINEDEBUG=-all
# No prompts for wine's .NET and HTML engines, which the game does not use.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
if [ "${1:-}" = --stop ]; then
  [ -d "$WINEPREFIX" ] && wineserver -k 2>/dev/null || true
  exit 0
fi
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  # Two programs may find the prefix missing at once: one makes it, the other waits for it.
  exec 9>"$WINEPREFIX.lock"
  flock 9
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i >/dev/null 2>&1 </dev/null 9>&-
    wineserver -w
  fi
  flock -u 9
fi
# The server outlives this program: none of its files may be a pipe someone reads to its end.
wineserver -p >/dev/null 2>&1 </dev/null || true
# Windows ends a printed line with CR LF; the tools reading the output here (CTest's discovery of
# GoogleTest's cases among them) expect LF.
wine "$@" | tr -d '\r'
