#!/usr/bin/env bash
# The help screen's read-me with no viewer to show it: an xdg-open that fails after a while (once
# the game has shown it goes on meanwhile), and none at all. Each time the game goes on at once, answering the next key, and says on stderr that
# no viewer could show the read-me, whose full path the viewer was given.
set -euo pipefail
here=$(dirname "$0")
. "$here/common.sh"
[ $# -ge 1 ] || fail "usage: readme_viewer.sh GAME_DIR"
on_virtual_display "$0" "$@"

work=$(copy_game "$1")
pid=""
trap '[ -z "$pid" ] || kill $pid 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
printf '1.6b\r\nAnonimus\r\nFALSE\r\nFALSE\r\ndefault\r\nFALSE\r\nFALSE\r\n1000\r\n1000\r\n' \
  >system/settings.dat
# A desktop whose xdg-open finds no viewer: it takes a while to give up, and says so by its status.
# It gives up when the test lets it (half a minute at most), so the game is seen going on first.
mkdir -p "$work/failing" "$work/none"
cat >"$work/failing/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$1" >"$work/opened.txt"
i=0
while [ ! -e "$work/give_up" ] && [ \$i -lt 600 ]; do /bin/sleep 0.05; i=\$((i + 1)); done
exit 3
SCRIPT
chmod +x "$work/failing/xdg-open"

silver="192,192,192"
note="lapinor: no viewer could show $work/readme.txt"

for viewers in failing none; do
  : >"$work/stderr.txt"
  PATH="$work/$viewers" SDL_AUDIODRIVER=dummy "$work/lapinor" 2>"$work/stderr.txt" &
  pid=$!
  wid=$(find_window)
  sleep 0.5
  xdotool key --window "$wid" F1
  sleep 0.3
  xdotool key --window "$wid" Return
  # The help screen still answers at once: Esc leads back to the menu.
  sleep 0.3
  xdotool key --window "$wid" Escape
  await_pixel "$work/menu.png" 200 120 "$silver" "$viewers: the menu did not come back"
  if [ "$viewers" = failing ]; then
    ! grep -qxF "$note" "$work/stderr.txt" || fail "the menu came back only after the viewer gave up"
    touch "$work/give_up"
  fi
  for _ in $(seq 1 50); do
    grep -qxF "$note" "$work/stderr.txt" && break
    sleep 0.1
  done
  grep -qxF "$note" "$work/stderr.txt" || fail "$viewers: stderr says '$(cat "$work/stderr.txt")'"
  kill -TERM "$pid"
  status=0
  wait "$pid" || status=$?
  pid=""
  [ "$status" -eq 0 ] || fail "$viewers: exit status $status"
done
[ "$(cat "$work/opened.txt")" = "$work/readme.txt" ] || fail "the viewer was given $(cat "$work/opened.txt")"
echo "1 passed, 0 failed"
