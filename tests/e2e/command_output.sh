#!/usr/bin/env bash
# The real program's commands that print something: where their output cannot be written (a full
# disk), they say so on stderr and fail instead of reporting success; written, they succeed.
set -euo pipefail
here=$(dirname "$0")
. "$here/common.sh"
[ $# -ge 1 ] || fail "usage: command_output.sh GAME_DIR"
work=$(copy_game "$1")
trap 'rm -rf "$work"' EXIT
cd "$work"

lapinor() { env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 ./lapinor "$@"; }

for command in --help --version --list-levels; do
  lapinor "$command" >/dev/null || fail "$command fails with its output written"
  status=0
  said=$(lapinor "$command" 2>&1 >/dev/full) || status=$?
  [ "$status" -ne 0 ] || fail "$command reports success with its output lost"
  grep -qF "cannot write the output" <<<"$said" || fail "$command says only: $said"
done
