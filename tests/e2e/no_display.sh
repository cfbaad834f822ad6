#!/usr/bin/env bash
# Without any display the game says so in one line and fails.
set -uo pipefail
here=$(dirname "$0")
. "$here/common.sh"
work=$(copy_game "$1")
trap 'rm -rf "$work"' EXIT
cd "$work"
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 ./lapinor 2>&1)
status=$?
[ "$status" -ne 0 ] || fail "exit status 0 without a display"
[ "$status" -ne 124 ] || fail "kept running without a display"
[ "$(printf '%s\n' "$output" | wc -l)" -eq 1 ] || fail "expected one line, got: $output"
grep -q "no display" <<<"$output" || fail "unclear message: $output"
echo "1 passed, 0 failed"
