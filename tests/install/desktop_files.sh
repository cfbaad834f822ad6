#!/usr/bin/env bash
# What an install gives the desktop, checked with the tools desktops and distributions use: the
# entry, the catalogue data, an icon at every size, the manual page, and --help and --version
# answered without a display.
set -euo pipefail
here=$(dirname "$0")
. "$here/../e2e/common.sh"
[ $# -ge 1 ] || fail "usage: desktop_files.sh BUILD_DIR"
tmp=$(mktemp -d /tmp/lapinor-desktop.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
cmake --install "$1" --prefix "$tmp/usr" >/dev/null
share=$tmp/usr/share
id=org.lapinor.Lapinor

desktop-file-validate "$share/applications/$id.desktop" || fail "desktop entry not valid"
grep -qx 'Categories=Game;ArcadeGame;' "$share/applications/$id.desktop" || fail "categories"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" >"$tmp/as.txt" 2>&1 ||
  fail "metainfo not valid: $(cat "$tmp/as.txt")"
for size in 16 24 32 48 64 128 256; do
  icon=$share/icons/hicolor/${size}x${size}/apps/$id.png
  [ "$(identify -format "%m %wx%h %[channels]" "$icon")" = "PNG ${size}x${size} srgba" ] ||
    fail "icon $size: $(identify "$icon")"
done

man_text=$(MANWIDTH=80 man -l "$tmp/usr/share/man/man6/lapinor.6.gz" 2>"$tmp/man.err")
grep -q 'XDG_DATA_HOME' <<<"$man_text" || fail "manual page lacks its FILES"
[ ! -s "$tmp/man.err" ] || fail "man says: $(cat "$tmp/man.err")"

lapinor=$(find "$tmp/usr" -type f -name lapinor)
help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$lapinor" --help) || fail "--help exit status $?"
grep -q -- '--version' <<<"$help" || fail "--help does not list --version"
version=$(env -u DISPLAY "$lapinor" --version) || fail "--version exit status $?"
[ "$version" = "lapinor 1.6b" ] || fail "--version says '$version'"
status=0
env -u DISPLAY "$lapinor" --fly 2>"$tmp/err" || status=$?
[ "$status" -eq 2 ] && grep -q -- "--fly" "$tmp/err" || fail "unknown option: status $status"
echo "1 passed, 0 failed"
