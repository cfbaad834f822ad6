#!/usr/bin/env bash
# The level commands of the Windows game, run as from a command prompt in an unpacked game's
# folder: they print what they did, change the levels beside the game, and answer words they do
# not know with status 2, all without opening a window.
#   level_commands.sh WINDOWS_GAME_DIR WINE_RUN
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../e2e/common.sh"
[ $# -eq 2 ] || fail "usage: level_commands.sh WINDOWS_GAME_DIR WINE_RUN"
wine_run=$(realpath "$2")
work=$(copy_game "$1")
trap 'rm -rf "$work"' EXIT
cd "$work"
run() { "$wine_run" ./lapinor.exe "$@"; }

[ "$(run --version)" = "lapinor 1.6b" ] || fail "--version says '$(run --version)'"
[ "$(run --list-levels | wc -l)" -eq 12 ] || fail "the game's twelve levels are not listed"
# A photo named in Cyrillic, given as the player types it: relative to the prompt's folder.
convert -size 900x500 gradient:blue-yellow "фото.jpg"
said=$(run --add-level "фото.jpg") || fail "--add-level failed: $said"
grep -q "level 13" <<<"$said" || fail "--add-level says '$said'"
[ "$(head -n 1 levels/levnum.dat | tr -d '\r')" = 13 ] || fail "levnum.dat: $(cat levels/levnum.dat)"
[ "$(identify -format '%wx%h' levels/lev13.res)" = 600x400 ] || fail "lev13.res is not 600 x 400"
run --list-levels | tail -n 1 | grep -q "lev13.res" || fail "the new level is not listed"
run --remove-level 13 >/dev/null || fail "--remove-level 13 failed"
[ ! -e levels/lev13.res ] || fail "lev13.res is still there"
[ "$(head -n 1 levels/levnum.dat | tr -d '\r')" = 12 ] || fail "levnum.dat: $(cat levels/levnum.dat)"
status=0
run --no-such-word >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "a word the game does not know ends with $status, not 2"
echo "1 passed, 0 failed"
