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
# One caller at a time makes the prefix and starts its server; the others wait for it.
mkdir -p "$(dirname "$WINEPREFIX")"
exec 9>"$WINEPREFIX.lock"
flock 9
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1 </dev/null 9>&-
  wineserver -w
fi
# The server outlives this program, and so do wine's own services it starts (devices, plug and
# play): started here with none of the caller's files, none of them holds a pipe of the caller's
# open, which a reader (CTest among them) would wait on to its end.
if wineserver -p >/dev/null 2>&1 </dev/null 9>&-; then
  wineboot >/dev/null 2>&1 </dev/null 9>&- || true
fi
flock -u 9
exec 9>&-
# Windows ends a printed line with CR LF; the tools reading the output here (CTest's discovery of
# GoogleTest's cases among them) expect LF. `printed` is left behind once a first line came.
printed=$(mktemp)
trap 'rm -f "$printed"' EXIT
run() {
  rm -f "$printed"
  status=0
  wine "$@" | tr -d '\r' | {
    if IFS= read -r line || [ -n "$line" ]; then
      : >"$printed"
      printf '%s\n' "$line"
      cat
    fi
  } || status=${PIPESTATUS[0]}
}
run "$@"
# A test program prints its first line before any test runs: one that failed without it never
# started (wine, once in a long while on a busy machine, gives up on a program at its start), and
# is started once more. Anything else is run once, whatever it ends with.
if [ "$status" != 0 ] && [ ! -e "$printed" ] && [[ " $* " == *" --gtest_"* ]]; then
  echo "wine-run.sh: $(basename "$1") ended with status $status before printing; once more" >&2
  run "$@"
fi
# A program that failed before it printed anything leaves at least this behind.
[ "$status" = 0 ] || echo "wine-run.sh: $(basename "$1") ended with status $status" >&2
exit "$status"
