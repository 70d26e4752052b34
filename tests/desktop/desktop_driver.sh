# Drives a desktop program as a person would, on an X display of its own: finds its windows
# by title, types into them, clicks them. Sourced by the drivers of the Windows program under
# Wine and of the Linux program on GTK, which start the program and set:
#   program_finish  a function that ends what the program left behind (may do nothing)
# Without a window manager, windows are found by title, focused with windowfocus (not
# windowactivate, which needs one), and a window's X origin is its client area.
set -euo pipefail
SCREEN_DPI=${SCREEN_DPI:-96}

# A length of the windows' 96-dpi layout at the screen's DPI, rounded as Windows' MulDiv.
at_dpi() { echo $((($1 * SCREEN_DPI + 48) / 96)); }

work=$(mktemp -d "${TMPDIR:-/tmp}/csv2avi-window.XXXXXX")
xvfb_pid=
program_pid=
program_finish() { :; }

# Also called in subshells ($(...)): the mark that keeps the folder is a file, not a variable.
fail() {
  echo "FAIL: $*" >&2
  [ -n "${DISPLAY:-}" ] && import -window root "$work/failure.png" 2>/dev/null &&
    echo "screen at the failure: $work/failure.png" >&2 && touch "$work/keep"
  exit 1
}

# Ends what this test started: the program, what it left, the display.
finish() {
  if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; fi
  program_finish
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  # After a failure the folder stays for a look, without its videos, which can be gigabytes.
  if [ -e "$work/keep" ]; then rm -f "$work"/*.avi; else rm -rf "$work"; fi
}
trap finish EXIT

# A display of our own, at a number drawn at random: tests that start and end displays side by
# side have seen a number that Xvfb's own choice (-displayfd) had just freed reach no server.
# -noreset: an X server resets when its last client leaves, and the program connecting just
# after the readiness check's client left could meet the reset and find no display (seen
# under load).
start_display() {
  local number
  for _ in $(seq 10); do
    number=$((100 + RANDOM % 800))
    [ -e "/tmp/.X$number-lock" ] && continue
    Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
      kill -0 "$xvfb_pid" 2>/dev/null || break
      if xdpyinfo -display ":$number" >/dev/null 2>&1; then
        export DISPLAY=":$number"
        return 0
      fi
      sleep 0.1
    done
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  done
  fail "no display started: $(cat "$work/xvfb.log")"
}

# Starts the program (the command and its arguments) in the test's folder, in the background;
# its exit status lands in $work/exit.
start_program() {
  (cd "$work" && "$@" >"$work/program.log" 2>&1; echo $? >"$work/exit") &
  program_pid=$!
}

# The id of the visible window whose title matches, waiting up to $2 seconds (default 120).
# A program that has ended will show no window: that is said at once, with what it printed.
wait_window() {
  local id
  for _ in $(seq $((${2:-120} * 10))); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [ -n "$id" ] &&
      echo "$id" && return 0
    [ -s "$work/exit" ] && fail "the program ended with status $(cat "$work/exit") before a" \
      "window titled '$1' appeared; it printed: $(tail -c 2000 "$work/program.log")"
    sleep 0.1
  done
  fail "no window titled '$1' appeared"
}

has_window() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }

# How many visible windows carry the title.
count_windows() { xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l; }

# A window that has just become visible may not take keys yet on a busy machine; a person
# would not type within the first half second either.
settle() { sleep 0.5; }

# Types text into, or presses keys in, the window titled $1. A character the keyboard map
# lacks (Japanese, accents) is typed through a key that xdotool maps to it first, which the
# program may see late: such text goes slower.
type_into() {
  local id delay=10
  id=$(wait_window "$1")
  settle
  LC_ALL=C grep -q '[^ -~]' <<<"$2" && delay=80
  xdotool windowfocus --sync "$id" type --delay $delay "$2"
}
press_in() {
  local id
  id=$(wait_window "$1")
  shift
  settle
  xdotool windowfocus --sync "$id" key "$@"
}

# Clicks the window titled $1 at client coordinates $2, $3; $4 times in a row (default once).
click_in() {
  local id
  id=$(wait_window "$1")
  xdotool mousemove --window "$id" "$2" "$3" click --repeat "${4:-1}" --delay 100 1
}

# Presses Escape in the window titled $1, again, as a person would, until it is gone: one
# that has just appeared may not take keys yet on a busy machine.
escape_from() {
  for _ in $(seq 20); do
    press_in "$1" Escape
    sleep 1
    has_window "$1" || return 0
  done
  fail "the window '$1' did not go on Escape"
}

# Accepts the name the save dialog proposes and confirms the completion message; then expects
# the program to end by itself with 0 and the video $1 to hold $2 frames.
accept_and_expect_video() {
  press_in '出力動画ファイル' Return
  press_in '変換終了' Return
  local status frames
  status=$(wait_exit 60)
  [ "$status" = 0 ] || fail "exit status $status, expected 0"
  [ -f "$1" ] || fail "no video at $1: $(find "$work" -iname '*.avi')"
  frames=$(frames_read "$1")
  [ "$frames" = "$2" ] || fail "$frames frames in $1 for $2 data rows"
}

# Waits up to $1 seconds for the program to end and prints its exit code.
wait_exit() {
  for _ in $(seq $(($1 * 10))); do
    [ -s "$work/exit" ] && program_pid= && cat "$work/exit" && return 0
    sleep 0.1
  done
  fail "the program did not end within $1 s"
}

# Sends the window titled $1 a close request as a window manager does for its close box.
send_close_request() {
  local id
  id=$(wait_window "$1")
  [ -x "$work/send_close_request" ] ||
    cc -o "$work/send_close_request" "$(dirname "${BASH_SOURCE[0]}")/send_close_request.c" -lX11 ||
    fail "cannot build the close request tool (needs cc and libx11-dev)"
  "$work/send_close_request" "$id" || fail "the close request was not sent"
}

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

# Whether the videos $1 and $2 hold the same frames at the same times, as ffmpeg decodes
# them. Not their bytes: the writer brings its indexes up to date by the clock, so a run that
# takes a little longer leaves a replaced index behind that the other does not.
same_video() {
  local a b
  a=$(ffmpeg -v error -i "$1" -f framemd5 - 2>&1) || fail "ffmpeg cannot decode $1: $a"
  b=$(ffmpeg -v error -i "$2" -f framemd5 - 2>&1) || fail "ffmpeg cannot decode $2: $b"
  [ "$a" = "$b" ]
}

# A chart data file of one gauge and $2 data rows.
write_chart() {
  { printf 'speed\r\n0\r\n100\r\n0\r\n'; seq 0 $(($2 - 1)) | awk '{ printf "%d\r\n", $1 % 101 }'; } >"$work/$1"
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

# Presses Stop (60 × 30 pixels at (320, 175) of the client area of the window titled
# "Merovane @Quenlit", at 96 dpi), $3 times in a row (default once), then expects the program
# to end by itself with 0, without a completion message, and the video to hold some of the $2
# rows as readable frames, which it prints.
stop_and_expect_shorter_video() {
  click_in 'Merovane @Quenlit' "$(at_dpi 350)" "$(at_dpi 190)" "${3:-1}"
  local status frames
  status=$(wait_exit 60)
  has_window '変換終了' && fail "the completion message was shown after Stop"
  [ "$status" = 0 ] || fail "exit status $status, expected 0"
  frames=$(frames_read "$work/$1")
  [ "$frames" -gt 0 ] && [ "$frames" -lt "$2" ] || fail "$frames frames after Stop, of $2 rows"
  echo "$frames"
}
