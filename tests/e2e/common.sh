# Helpers for the real-window tests: a private copy of the game folder, and pixel reading.
fail() { echo "FAIL: $*" >&2; exit 1; }

copy_game() {
  work=$(mktemp -d /tmp/lapinor-e2e.XXXXXX)
  cp -r "$1"/. "$work"/
  rm -f "$work/system/settings.dat" "$work/system/hiscores.dat"
  echo "$work"
}

# Prints "r,g,b" of one pixel of a screenshot.
pixel() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}
