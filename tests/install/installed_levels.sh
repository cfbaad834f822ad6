#!/usr/bin/env bash
# The level commands of a game installed into a read-only prefix, run from an unrelated folder:
# a new level goes into the player's own levels folder after the game's own pictures, with a
# count there that takes them all in; the game's own pictures cannot be removed, the player's
# can; nothing under the prefix changes.
set -euo pipefail
here=$(dirname "$0")
. "$here/../e2e/common.sh"
[ $# -ge 1 ] || fail "usage: installed_levels.sh BUILD_DIR"
build=$1

tmp=$(mktemp -d /tmp/lapinor-installed-levels.XXXXXX)
trap 'chmod -R u+w "$tmp"; rm -rf "$tmp"' EXIT
cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
chmod -R a-w "$tmp/prefix"
lapinor=$(find "$tmp/prefix" -type f -name lapinor)
# Tests run as root here, which read-only modes do not stop: every entry's size, time and mode
# are compared instead.
snapshot() { find "$tmp/prefix" -printf '%p %s %T@ %m\n' | sort; }
prefix_before=$(snapshot)

mkdir -p "$tmp/elsewhere"
cd "$tmp/elsewhere"
convert -size 800x600 xc:khaki photo.jpg
levels() {
  env -u DISPLAY -u WAYLAND_DISPLAY HOME="$tmp/home" XDG_DATA_HOME="$tmp/data" "$lapinor" "$@"
}

levels --add-level photo.jpg >/dev/null
player=$tmp/data/lapinor/levels
[ -f "$player/lev13.res" ] || fail "no lev13.res in the player's folder"
cmp -s "$player/levnum.dat" <(printf '13\r\n') || fail "player's count: $(cat "$player/levnum.dat")"

listing=$(levels --list-levels)
[ "$(wc -l <<<"$listing")" -eq 13 ] || fail "listing: $listing"
grep -q "^ 1  $tmp/prefix/.*/lev01.res  600 x 400" <<<"$listing" || fail "listing: $listing"
grep -q "^13  $player/lev13.res  600 x 400" <<<"$listing" || fail "listing: $listing"

status=0
said=$(levels --remove-level 3 2>&1) || status=$?
[ "$status" -eq 1 ] || fail "removing one of the game's own pictures: status $status"
grep -q "one of the game's own pictures" <<<"$said" || fail "unclear message: $said"

levels --remove-level 13 >/dev/null
cmp -s "$player/levnum.dat" <(printf '12\r\n') || fail "player's count: $(cat "$player/levnum.dat")"
[ ! -e "$player/lev13.res" ] || fail "lev13.res is still there"
[ -z "$(find "$tmp/elsewhere" -newer photo.jpg)" ] || fail "written to the working folder"
[ "$(snapshot)" = "$prefix_before" ] || fail "something under the prefix changed"
echo "1 passed, 0 failed"
