#!/usr/bin/env bash
# The Debian package as a player gets it: lintian finds no error or warning, apt installs it
# with the dependencies it names, the desktop entry's command starts the game from a user's
# PATH with the scores going to the home folder, and removing the package leaves nothing of it
# behind but the player's own files. Installs into this machine's /usr: run it where that is
# wanted (CI does), as root or with sudo.
set -euo pipefail
here=$(dirname "$0")
. "$here/../e2e/common.sh"
[ $# -ge 1 ] || fail "usage: deb_install.sh PACKAGE_DIR"
on_virtual_display "$0" "$@"
deb=$(ls "$1"/lapinor_*.deb | head -n 1)
[ -f "$deb" ] || fail "no package in $1"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

findings=$(lintian --display-info "$deb" 2>&1 | grep -v '^running with root' || true)
echo "$findings"
! grep -q '^[EW]:' <<<"$findings" || fail "lintian has errors or warnings"

tmp=$(mktemp -d /tmp/lapinor-deb.XXXXXX)
pid=""
trap '[ -z "$pid" ] || kill $pid 2>/dev/null || true; rm -rf "$tmp"' EXIT
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "$(realpath "$deb")" >"$tmp/apt.log" 2>&1 ||
  fail "apt-get install: $(cat "$tmp/apt.log")"
dpkg-query -W -f='${Status}' lapinor | grep -q "install ok installed" || fail "not installed"

entry=/usr/share/applications/org.lapinor.Lapinor.desktop
command=$(sed -n 's/^Exec=//p' "$entry")
mkdir -p "$tmp/home" "$tmp/elsewhere"
(cd "$tmp/elsewhere" && exec env -u XDG_DATA_HOME HOME="$tmp/home" SDL_AUDIODRIVER=dummy \
  PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games $command) 2>"$tmp/stderr.txt" &
pid=$!
find_window >/dev/null
kill -TERM "$pid"
wait "$pid" || fail "exit status $?"
pid=""
[ -f "$tmp/home/.local/share/lapinor/system/settings.dat" ] || fail "no settings in the home folder"
[ -f "$tmp/home/.local/share/lapinor/system/hiscores.dat" ] || fail "no scores in the home folder"

DEBIAN_FRONTEND=noninteractive $sudo apt-get remove --purge -y -qq lapinor >"$tmp/apt.log" 2>&1 ||
  fail "apt-get remove: $(cat "$tmp/apt.log")"
for path in /usr/games/lapinor /usr/share/lapinor "$entry" /usr/share/man/man6/lapinor.6.gz \
            /usr/share/doc/lapinor; do
  [ ! -e "$path" ] || fail "$path left after removal"
done
[ -f "$tmp/home/.local/share/lapinor/system/hiscores.dat" ] || fail "removal took the scores"
echo "1 passed, 0 failed"
