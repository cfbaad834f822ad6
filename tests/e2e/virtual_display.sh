#!/usr/bin/env bash
# Runs a command on a virtual X display of its own and stops the display after it:
#   virtual_display.sh [-s WIDTHxHEIGHT] COMMAND [ARGUMENT...]
# The server picks a number no other display holds and says it once it takes connections
# (-displayfd), so two tests started at once never share a display, and nothing waits on a guess.
# It does not start over when its last client leaves (-noreset): a program connecting just then
# would be refused.
set -euo pipefail
screen=1280x1024
if [ "${1:-}" = -s ]; then
  screen=$2
  shift 2
fi
[ $# -ge 1 ] || { echo "usage: virtual_display.sh [-s WIDTHxHEIGHT] COMMAND..." >&2; exit 2; }
dir=$(mktemp -d /tmp/lapinor-display.XXXXXX)
server=""
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; wait 2>/dev/null; rm -rf "$dir"' EXIT
Xvfb -displayfd 3 -screen 0 "${screen}x24" -noreset -nolisten tcp 3>"$dir/display" \
  2>"$dir/server.log" &
server=$!
for _ in $(seq 1 600); do
  [ -s "$dir/display" ] && break
  kill -0 "$server" 2>/dev/null || { cat "$dir/server.log" >&2; echo "Xvfb ended" >&2; exit 1; }
  sleep 0.05
done
[ -s "$dir/display" ] || { echo "Xvfb gave no display in 30 s" >&2; exit 1; }
status=0
DISPLAY=":$(head -n 1 "$dir/display")" "$@" || status=$?
exit "$status"
