# Drives csv2avi.exe's window under Wine as a person would, on a display of its own.
# Sourced by the window tests; they call start_window_program first.
#   WINE_EXE      the program (first argument of each test)
#   WINEPREFIX    a prepared prefix, copied for the test (about 1 s); without it the test
#                 makes its own (10-30 s)
# Without a window manager, windows are found by title, focused with windowfocus (not
# windowactivate, which needs one), and a window's X origin is its client area.
set -euo pipefail

WINE_EXE=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/csv2avi-window.XXXXXX")
own_prefix=0
xvfb_pid=
program_pid=
export WINEDEBUG=-all

fail() {
  echo "FAIL: $*" >&2
  [ -n "${DISPLAY:-}" ] && import -window root "$work/failure.png" 2>/dev/null &&
    echo "screen at the failure: $work/failure.png" >&2 && keep_work=1
  exit 1
}

# Ends what this test started: the program, its prefix's Wine server, the display.
finish() {
  if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; fi
  if [ "$own_prefix" = 1 ]; then WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  # After a failure the folder stays for a look, without its videos, which can be gigabytes.
  if [ "${keep_work:-0}" = 1 ]; then rm -f "$work"/*.avi; else rm -rf "$work"; fi
}
trap finish EXIT

# A display of our own: Xvfb picks a free number and tells it.
start_display() {
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  exec 3>&-
  [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(cat "$work/display")"
}

# A copy of a prepared prefix (the fixture's, from scripts/wine-prefix.sh), so that this
# test's Wine server and desktop, bound to this display, meet no other test's; without one, a
# prefix of its own made the same way.
prepare_prefix() {
  if [ -n "${WINEPREFIX:-}" ]; then
    cp -a "$WINEPREFIX" "$work/prefix" || fail "cannot copy the prefix $WINEPREFIX"
  else
    bash "$(dirname "${BASH_SOURCE[0]}")/../../scripts/wine-prefix.sh" "$work/prefix" >/dev/null ||
      fail "cannot make a Wine prefix"
  fi
  export WINEPREFIX="$work/prefix"
  own_prefix=1
}

start_window_program() {
  start_display
  prepare_prefix
  (cd "$work" && wine "$WINE_EXE" >"$work/program.log" 2>&1; echo $? >"$work/exit") &
  program_pid=$!
}

# The id of the visible window whose title matches, waiting up to $2 seconds (default 120).
wait_window() {
  local id
  for _ in $(seq $((${2:-120} * 10))); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [ -n "$id" ] &&
      echo "$id" && return 0
    sleep 0.1
  done
  fail "no window titled '$1' appeared"
}

has_window() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }

# A window that has just become visible may not take keys yet on a busy machine; a person
# would not type within the first half second either.
settle() { sleep 0.5; }

# Types text into, or presses keys in, the window titled $1.
type_into() {
  local id
  id=$(wait_window "$1")
  settle
  xdotool windowfocus --sync "$id" type --delay 10 "$2"
}
press_in() {
  local id
  id=$(wait_window "$1")
  shift
  settle
  xdotool windowfocus --sync "$id" key "$@"
}

# Clicks the window titled $1 at client coordinates $2, $3.
click_in() {
  local id
  id=$(wait_window "$1")
  xdotool mousemove --window "$id" "$2" "$3" click 1
}

# Waits up to $1 seconds for the program to end and prints its exit code.
wait_exit() {
  for _ in $(seq $(($1 * 10))); do
    [ -s "$work/exit" ] && program_pid= && cat "$work/exit" && return 0
    sleep 0.1
  done
  fail "the program did not end within $1 s"
}

# A Windows path of a file in the test's folder, as the dialogs take it.
win_path() { winepath -w "$work/$1"; }

# Frames in the video by the count ffprobe's decoder reads, after checking that the whole
# file reads without an error.
frames_read() {
  local errors
  errors=$(ffprobe -v error -count_frames -select_streams v:0 \
    -show_entries stream=nb_read_frames -of default=nw=1:nk=1 "$1" 2>&1 >"$work/frames") ||
    fail "ffprobe cannot read $1: $errors"
  [ -z "$errors" ] || fail "ffprobe found errors in $1: $errors"
  cat "$work/frames"
}

# A chart data file of one gauge and $2 data rows.
write_chart() {
  { printf 'speed\r\n0\r\n100\r\n0\r\n'; seq 0 $(($2 - 1)) | awk '{ printf "%d\r\n", $1 % 101 }'; } >"$work/$1"
}

# Types the input into the open dialog and the output into the save dialog, both files in
# the test's folder, each confirmed with Enter.
choose_files() {
  type_into 'Merovaneソフト' "$(win_path "$1")"
  press_in 'Merovaneソフト' Return
  type_into '出力動画ファイル' "$(win_path "$2")"
  press_in '出力動画ファイル' Return
}

# Waits up to 60 s until the video holds more than $2 frames of one gauge (313,600 bytes
# each), so that what follows falls into the frame loop.
wait_frames() {
  local bytes=$(($2 * 313600))
  for _ in $(seq 600); do
    [ "$(stat -c %s "$work/$1" 2>/dev/null || echo 0)" -gt $bytes ] && return 0
    sleep 0.1
  done
  fail "fewer than $2 frames written to $1"
}

# Presses Stop (60 × 30 pixels at (320, 175) of the client area), then expects the program
# to end by itself with 0, without a completion message, and the video to hold some of the
# $2 rows as readable frames, which it prints.
stop_and_expect_shorter_video() {
  click_in 'Merovane @Quenlit' 350 190
  local status frames
  status=$(wait_exit 60)
  has_window '変換終了' && fail "the completion message was shown after Stop"
  [ "$status" = 0 ] || fail "exit status $status, expected 0"
  frames=$(frames_read "$work/$1")
  [ "$frames" -gt 0 ] && [ "$frames" -lt "$2" ] || fail "$frames frames after Stop, of $2 rows"
  echo "$frames"
}
