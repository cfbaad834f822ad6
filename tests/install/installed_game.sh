#!/usr/bin/env bash
# The game installed into a prefix that is then moved elsewhere as a whole and made read-only,
# started from an unrelated folder: it finds its content, plays a game by keys to the hall of
# fame, and writes the player's files to $XDG_DATA_HOME/lapinor, or ~/.local/share/lapinor
# without it, and nowhere else. Started from a folder that holds the game, the same executable
# is portable and writes there, the same bytes as before.
set -euo pipefail
here=$(dirname "$0")
. "$here/../e2e/common.sh"
[ $# -ge 2 ] || fail "usage: installed_game.sh BUILD_DIR GAME_DIR"
on_virtual_display "$0" "$@"
build=$1
game=$2

tmp=$(mktemp -d /tmp/lapinor-installed.XXXXXX)
pid=""
trap '[ -z "$pid" ] || kill $pid 2>/dev/null || true; chmod -R u+w "$tmp"; rm -rf "$tmp"' EXIT
cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
mv "$tmp/prefix" "$tmp/moved"
chmod -R a-w "$tmp/moved"
lapinor=$(find "$tmp/moved" -type f -name lapinor)
# Tests run as root here, which read-only modes do not stop: every entry's size, time and mode
# are compared instead.
snapshot() { find "$tmp/moved" -printf '%p %s %T@ %m\n' | sort; }
prefix_before=$(snapshot)

# Starts the game in folder $1 with the environment that follows, waits for its window.
start() {
  local folder=$1
  shift
  (cd "$folder" && exec env "$@" SDL_AUDIODRIVER=dummy "$lapinor") 2>>"$tmp/stderr.txt" &
  pid=$!
  wid=$(find_window) || {
    kill -0 "$pid" 2>/dev/null && echo "the game runs without a window" >&2
    echo "the game said: $(cat "$tmp/stderr.txt")" >&2
    exit 1
  }
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  sleep 0.5
}
quit() {
  kill -TERM "$pid"
  local status=0
  wait "$pid" || status=$?
  pid=""
  [ "$status" -eq 0 ] || fail "exit status $status"
}
files_under() { (cd "$1" && find . \( -type f -o -type l \) | sort | tr '\n' ' '); }

mkdir -p "$tmp/elsewhere" "$tmp/home"
start "$tmp/elsewhere" HOME="$tmp/home" XDG_DATA_HOME="$tmp/data"
# The first start shows the help; Esc leads to the menu.
xdotool key --window "$wid" Escape
sleep 0.3
lose_to_name_entry "$wid"
xdotool key --window "$wid" --repeat 10 BackSpace
xdotool type --window "$wid" "Ada"
xdotool key --window "$wid" Return
sleep 0.3
quit

player=$tmp/data/lapinor
[ "$(files_under "$player")" = "./system/hiscores.dat ./system/settings.dat ./system/window.dat " ] ||
  fail "player's folder holds: $(files_under "$player")"
name=$(sed -n 3p "$player/system/hiscores.dat" | tr -d '\r')
[ "$name" = "Ada" ] || fail "hall of fame holds '$name', not 'Ada'"
[ -z "$(files_under "$tmp/elsewhere")" ] || fail "written to the working folder"
[ -z "$(files_under "$tmp/home")" ] || fail "written to the home folder with XDG_DATA_HOME set"

# Without XDG_DATA_HOME the player's folder is in the home folder.
mkdir -p "$tmp/home2"
start "$tmp/elsewhere" HOME="$tmp/home2" XDG_DATA_HOME=
quit
installed_settings=$tmp/home2/.local/share/lapinor/system/settings.dat
[ -f "$installed_settings" ] || fail "no settings in ~/.local/share/lapinor"

# A folder holding the game is portable, even for the installed executable: everything stays
# in it and the settings come out byte for byte as the installed game's.
portable=$tmp/portable
mkdir -p "$portable" "$tmp/home3"
cp -r "$game"/levels "$game"/sounds "$game"/skins "$game"/system "$game"/readme.txt "$portable"/
rm -f "$portable/system/settings.dat" "$portable/system/hiscores.dat"
start "$portable" HOME="$tmp/home3" XDG_DATA_HOME="$tmp/data3"
quit
cmp "$portable/system/settings.dat" "$installed_settings" ||
  fail "portable settings differ from the installed game's"
[ -f "$portable/system/hiscores.dat" ] || fail "portable hall of fame not written"
[ ! -e "$tmp/data3" ] && [ -z "$(files_under "$tmp/home3")" ] || fail "portable game wrote outside"

[ "$(snapshot)" = "$prefix_before" ] || fail "something under the prefix changed"
echo "1 passed, 0 failed"
