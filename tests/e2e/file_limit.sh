#!/usr/bin/env bash
# The real game under a file-size limit of zero: at exit both saves fail, the game says so on
# stderr and ends normally, the old settings stay as they were and no half-written file is left.
set -euo pipefail
here=$(dirname "$0")
. "$here/common.sh"
[ $# -ge 1 ] || fail "usage: file_limit.sh GAME_DIR"
on_virtual_display "$0" "$@"

work=$(copy_game "$1")
trap 'kill $pid 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
old=$'1.6b\r\nOld\r\nFALSE\r\nFALSE\r\ndefault\r\nTRUE\r\nTRUE\r\n700\r\n800\r\n'
printf '%s' "$old" >system/settings.dat
# The limit holds for files only, so stderr goes through a pipe to be read.
(ulimit -f 0; SDL_AUDIODRIVER=dummy exec ./lapinor) 2> >(cat >"$work/stderr.txt") &
pid=$!
find_window >/dev/null

kill -TERM "$pid"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status under a file-size limit"
sleep 0.2
said=$(cat "$work/stderr.txt")
grep -q "could not save system/hiscores.dat" <<<"$said" || fail "no word of the hall of fame: $said"
grep -q "could not save system/settings.dat" <<<"$said" || fail "no word of the settings: $said"
cmp -s system/settings.dat <(printf '%s' "$old") || fail "the old settings were changed"
leftovers=$(find system -name '*.new')
[ -z "$leftovers" ] || fail "left behind: $leftovers"
echo "1 passed, 0 failed"
