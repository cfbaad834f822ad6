#!/usr/bin/env bash
# A level command killed at every step it takes on the disk (each file synced, each name taken,
# each file removed): the next level command finds the levels either as they were or as the
# killed one would have left them, never in between and with nothing left behind, and goes on to
# add a level as if nothing had happened.
set -euo pipefail
here=$(dirname "$0")
. "$here/common.sh"
[ $# -ge 1 ] || fail "usage: level_kills.sh GAME_DIR"
game=$(cd "$1" && pwd)
work=$(mktemp -d /tmp/lapinor-kills.XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"

lapinor() { env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 ./lapinor "$@"; }
cp "$game/lapinor" .
mkdir levels
for n in 1 2 3 4 5; do
  convert -size 600x400 xc:"rgb($((n * 40)),90,60)" "jpeg:levels/lev0$n.res"
done
printf '5\r\n' >levels/levnum.dat
cp -r levels five
convert -size 800x600 xc:khaki a.jpg
convert -size 640x480 xc:teal b.png

# Every file of the levels folder by its bytes, after the listing has finished any change.
levels_now() { lapinor --list-levels && (cd levels && md5sum -- * | sort); }
fresh() { rm -rf levels && cp -r five levels; }

for command in "--add-level a.jpg b.png" "--remove-level 3"; do
  fresh
  before=$(levels_now)
  # shellcheck disable=SC2086
  lapinor $command >/dev/null
  after=$(levels_now)
  [ "$after" != "$before" ] || fail "$command changed nothing"
  for call in rename unlink fsync; do
    for ((n = 1; ; n++)); do
      [ "$n" -le 50 ] || fail "$command was still being killed at $call $n"
      fresh
      status=0
      # The leak checker of a sanitized build cannot run under a tracer and would fail every run.
      # shellcheck disable=SC2086
      ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" strace -f -qq -o /dev/null -e trace=$call -e inject=$call:signal=SIGKILL:when=$n \
        ./lapinor $command >/dev/null 2>&1 || status=$?
      [ "$status" -ne 0 ] || break # it took fewer steps than that
      now=$(levels_now) || fail "after a kill at $call $n of $command: cannot list"
      [ "$now" = "$before" ] || [ "$now" = "$after" ] ||
        fail "killed at $call $n of $command, the levels are neither as before nor after: $now"
      said=$(lapinor --add-level a.jpg) ||
        fail "after a kill at $call $n of $command, the next add failed"
      count=$(head -n 1 levels/levnum.dat | tr -d '\r')
      grep -q "^level $count: " <<<"$said" || fail "the next add said: $said; the count is $count"
    done
    echo "$command: killed at each of $((n - 1)) ${call}s"
  done
done
echo "1 passed, 0 failed"
