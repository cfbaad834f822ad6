#!/usr/bin/env bash
# Runs a command with a wine prefix and a wine server of its own, both ended after it:
#   own_prefix.sh WINE_RUN COMMAND [ARGUMENT...]
# Wine's desktop process takes the display of the program that started it and every window of
# its server is drawn through it: a test with windows on a display of its own cannot share a
# server with tests that started one on no display.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: own_prefix.sh WINE_RUN COMMAND..." >&2; exit 2; }
wine_run=$(realpath "$1")
shift
dir=$(mktemp -d /tmp/lapinor-wine-prefix.XXXXXX)
export LAPINOR_WINEPREFIX=$dir/wine
trap '"$wine_run" --stop; rm -rf "$dir"' EXIT
status=0
"$@" || status=$?
exit "$status"
