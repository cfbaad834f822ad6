#!/usr/bin/env bash
# The Windows setup as a player meets it, in the wine prefix of its own that own_prefix.sh gives
# it (LAPINOR_WINEPREFIX), on a virtual display: a
# silent install lays the game, its Start menu entry and its entry among the installed apps; the
# game started from the shortcut's target opens its window and makes the player's folder in
# %APPDATA%\Lapinor; the uninstaller takes away everything it laid, and leaves the player's data.
#   installer.sh SETUP.exe WINE_RUN
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../e2e/common.sh"
[ $# -eq 2 ] || fail "usage: installer.sh SETUP.exe WINE_RUN"
on_virtual_display "$0" "$@"
setup=$(realpath "$1")
wine_run=$(realpath "$2")
[ -n "${LAPINOR_WINEPREFIX:-}" ] || fail "run it through own_prefix.sh: it installs into the prefix"
pid=""
start_window_manager
trap 'kill $pid $wm 2>/dev/null || true' EXIT

"$wine_run" "$setup" /S || fail "the silent setup failed: $?"
user=$(ls "$LAPINOR_WINEPREFIX/drive_c/users" | grep -v -x Public | head -n 1)
home=$LAPINOR_WINEPREFIX/drive_c/users/$user
installed=$home/AppData/Local/Programs/Lapinor
shortcut="$home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Lapinor.lnk"
for file in lapinor.exe glyphs.dat readme.txt uninstall.exe levels/lev01.res levels/levnum.dat \
            sounds/inmenu.mp3 skins/default/grass.jpg system/icon.bmp; do
  [ -f "$installed/$file" ] || fail "the setup did not lay $file"
done
[ -f "$shortcut" ] || fail "no Start menu entry"
"$wine_run" reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Lapinor' \
  >"$LAPINOR_WINEPREFIX/../uninstall-entry.txt" 2>&1 || fail "no entry among the installed apps"
grep -q "DisplayName.*Lapinor" "$LAPINOR_WINEPREFIX/../uninstall-entry.txt" || fail "the entry has no name"

# The game the shortcut starts: its target, read from the shortcut, as Windows' path.
target=$( (strings "$shortcut"; strings -e l "$shortcut") |
  grep -o -i -m 1 '[a-z]:\\.*\\lapinor\.exe$' || true)
[ -n "$target" ] || fail "the shortcut names no lapinor.exe"
unix_target=$("$wine_run" winepath -u "$target" 2>/dev/null | tail -n 1)
[ "$(realpath "$unix_target")" = "$(realpath "$installed/lapinor.exe")" ] ||
  fail "the shortcut starts $target, not the installed game"
(cd "$home" && "$wine_run" "$target" 2>"$LAPINOR_WINEPREFIX/../stderr.txt") &
pid=$!
wid=$(find_window)
players=$home/AppData/Roaming/Lapinor
for _ in $(seq 1 50); do [ -d "$players/system" ] && break; sleep 0.1; done
[ -d "$players/system" ] || fail "the installed game made no player's folder in %APPDATA%\\Lapinor"
close_as_a_player "$wid" "$pid" || fail "the installed game did not end when its window was closed"
wait "$pid" || fail "the installed game ended with $?"
pid=""
[ -f "$players/system/settings.dat" ] || fail "the installed game kept no settings"
[ ! -e "$installed/system/settings.dat" ] || fail "the installed game wrote into its own folder"

# The uninstaller copies itself away and goes on from there: wait for it to finish.
"$wine_run" "$installed/uninstall.exe" /S
for _ in $(seq 1 300); do [ -e "$installed" ] || break; sleep 0.1; done
[ ! -e "$installed" ] || fail "left behind: $(cd "$installed" && find . | head)"
[ ! -e "$shortcut" ] || fail "the Start menu entry is still there"
"$wine_run" reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Lapinor' \
  >/dev/null 2>&1 && fail "the entry among the installed apps is still there"
[ -f "$players/system/settings.dat" ] || fail "uninstalling took the player's settings"
echo "1 passed, 0 failed"
