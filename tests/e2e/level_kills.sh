#!/usr/bin/env bash
# A level command killed at every step it takes on the disk (each file synced, each name taken,
# each file removed): the listing reads the levels as the killed one would have left them and
# changes nothing; the next level command that changes them finds them either as they were or as
# the killed one would have left them, never in between and with nothing left behind, and goes on
# to add a level as if nothing had happened.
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

files_now() { (cd levels && md5sum -- * | sort); }
# The listing and every file of the levels folder by its bytes.
levels_now() { lapinor --list-levels && files_now; }
# A command that changes the levels takes a change cut short to its end before it looks; this one
# then finds nothing to remove.
finish() {
  local said
  said=$(lapinor --remove-level 99 2>&1 >/dev/null) || true
  grep -qF "there is no level 99" <<<"$said" || fail "finishing the change: $said"
}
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
      files=$(files_now)
      listed=$(lapinor --list-levels) || fail "after a kill at $call $n of $command: cannot list"
      [ "$(files_now)" = "$files" ] || fail "listing after a kill at $call $n of $command wrote"
      finish
      now=$(levels_now)
      [ "$(lapinor --list-levels)" = "$listed" ] ||
        fail "after a kill at $call $n of $command, the listing read it otherwise than it ended"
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
