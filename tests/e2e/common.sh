# Helpers for the real-window tests: a private copy of the game folder, and pixel reading.
fail() { echo "FAIL: $*" >&2; exit 1; }

copy_game() {
  work=$(mktemp -d /tmp/lapinor-e2e.XXXXXX)
  cp -r "$1"/. "$work"/
  rm -f "$work/system/settings.dat" "$work/system/hiscores.dat" "$work/system/window.dat"
  echo "$work"
}

# The settings of a player who has played before, in game folder $1, so the game opens on the
# main menu; the music on unless $2 is FALSE.
returning_player() {
  printf '1.6b\r\nAnonimus\r\nFALSE\r\nFALSE\r\ndefault\r\nTRUE\r\n%s\r\n1000\r\n1000\r\n' "${2:-TRUE}" \
    >"$1/system/settings.dat"
}

# Starts the game of the current folder, what it says on stderr kept in stderr.txt there, and
# waits for its window and activates it: sets pid and wid.
start_game() {
  SDL_AUDIODRIVER=dummy ./lapinor 2>"$PWD/stderr.txt" &
  pid=$!
  wid=$(find_window)
  xdotool windowactivate --sync "$wid" 2>/dev/null || true
}

# Prints "r,g,b" of one pixel of a screenshot.
pixel() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# Takes screenshots of window $wid into file $1 until pixel ($2, $3) is $4 ("!R,G,B": is no longer
# that), ten seconds at most; $5 names the check when it fails. The game draws what a key or the
# pointer asks for within a frame or two, and later on a busy machine: the test waits for the
# picture, never a set time.
await_pixel() {
  local until=$((SECONDS + 10)) got
  while :; do
    import -window "$wid" "$1"
    got=$(pixel "$1" "$2" "$3")
    if [ "${4:0:1}" = "!" ]; then
      [ "$got" != "${4:1}" ] && return 0
    else
      [ "$got" = "$4" ] && return 0
    fi
    [ "$SECONDS" -lt "$until" ] || fail "$5: pixel ($2, $3) is $got, expected $4"
    sleep 0.1
  done
}

# Runs the calling script again inside a virtual X display of its own, unless it already is
# inside one. Usage, at the top of a script: on_virtual_display "$0" "$@"
on_virtual_display() {
  [ -n "${LAPINOR_INNER:-}" ] && return 0
  exec env LAPINOR_INNER=1 bash "$(dirname "${BASH_SOURCE[0]}")/virtual_display.sh" bash "$@"
}

# From the main menu of window $1: a new game straight into the top wall, then the message's OK.
# The first result of an empty table always ranks, so this ends on the name entry.
lose_to_name_entry() {
  xdotool key --window "$1" Return
  sleep 0.3
  xdotool key --window "$1" Up
  sleep 4
  xdotool key --window "$1" Return
  sleep 0.3
}

# Waits up to thirty seconds for the game's window (or the one whose caption matches $1) and
# prints its id. A window shows in well under a second; the margin is for a machine busy with
# building.
find_window() {
  wait_for_window "a window named '${1:-^Lapinor}'" --name "${1:-^Lapinor}"
}

# The same for the window of process $1, where several games run at once.
find_window_of() {
  wait_for_window "a window of process $1" --pid "$1"
}

wait_for_window() {
  local what=$1 id=""
  shift
  for _ in $(seq 1 300); do
    id=$(xdotool search --onlyvisible "$@" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    # A game that has ended shows no window however long the wait: said at once, with its words.
    if [ -n "${pid:-}" ] && ! kill -0 "$pid" 2>/dev/null; then
      fail "the game ended before $what appeared; it said: $(cat "$PWD/stderr.txt" 2>/dev/null)"
    fi
    sleep 0.1
  done
  fail "$what did not appear"
}

# Closes window $1 of process $2 as a player closes it, with the window manager's Alt+F4, and
# waits up to thirty seconds for the process to end; fails if it does not. Alt+F4 goes to the
# window that has the focus: it is pressed only once the window has it, which a busy machine
# gives later than xdotool's activation returns.
close_as_a_player() {
  local wid=$1 pid=$2 _
  for _ in $(seq 1 300); do
    kill -0 "$pid" 2>/dev/null || return 0
    if [ "$(xdotool getactivewindow 2>/dev/null)" = "$wid" ]; then
      xdotool key alt+F4
      break
    fi
    xdotool windowactivate "$wid" 2>/dev/null || true
    sleep 0.1
  done
  for _ in $(seq 1 300); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}

# Starts openbox, as a player's desktop has a window manager, and waits until it manages the
# display; its process is $wm.
start_window_manager() {
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  for _ in $(seq 1 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    sleep 0.1
  done
  fail "openbox did not start"
}

# Waits for the client area of window $wid to become $1 x $2; $3 says when, for the message.
expect_size() {
  local info=""
  for _ in $(seq 1 50); do
    info=$(xwininfo -id "$wid")
    grep -q "Width: $1\$" <<<"$info" && grep -q "Height: $2\$" <<<"$info" && { sleep 0.3; return 0; }
    sleep 0.1
  done
  fail "$3: client area is $(grep -E 'Width|Height' <<<"$info" | tr -s ' \n' ' '), expected $1 x $2"
}
