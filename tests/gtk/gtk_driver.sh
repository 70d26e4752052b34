# Drives the Linux program's GTK window as a person would, on a display of its own.
# Sourced by the GTK window tests; they call start_window_program first.
#   PROGRAM   the Linux csv2avi (first argument of each test)
source "$(dirname "${BASH_SOURCE[0]}")/../desktop/desktop_driver.sh"

PROGRAM=$(realpath "$1")

# The program with the arguments given (none: the plain window), on this display only, with a
# home of its own so that GTK's settings and list of recent files stay in the test's folder.
start_window_program() {
  start_display
  mkdir -p "$work/home"
  start_program env -u WAYLAND_DISPLAY GSETTINGS_BACKEND=memory HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
    XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache" \
    GDK_BACKEND=x11 NO_AT_BRIDGE=1 "$PROGRAM" "$@"
}

# Opens a file in GTK's open dialog as a person types a path: Ctrl+L for the location
# field, the whole path, Enter.
open_in_dialog() {
  press_in 'Merovaneソフト' ctrl+l
  type_into 'Merovaneソフト' "$work/$1"
  press_in 'Merovaneソフト' Return
}

# The id of the program's visible dialog that has no title, as GTK's own questions have
# none, waiting up to 30 s. (GTK's helper windows of 1 × 1 pixel are not dialogs.)
wait_untitled_dialog() {
  local id width
  for _ in $(seq 300); do
    for id in $(xdotool search --onlyvisible --class csv2avi 2>/dev/null); do
      [ -z "$(xdotool getwindowname "$id")" ] || continue
      width=$(xdotool getwindowgeometry --shell "$id" | sed -n 's/^WIDTH=//p')
      [ "${width:-0}" -gt 1 ] && echo "$id" && return 0
    done
    sleep 0.1
  done
  fail "no question of the dialog appeared"
}

# Answers GTK's own question of a file dialog (whether to replace a file) with its default
# answer, Replace.
replace_when_asked() {
  local question
  question=$(wait_untitled_dialog)
  settle
  xdotool windowfocus --sync "$question" key Return
}

# Starts the window on a chart data file of $2 rows of one gauge written to $1, takes the
# proposed video name, and returns once more than ten frames are out: a run long enough to
# act on while it goes on.
start_long_conversion() {
  write_chart "$1" "$2"
  start_window_program
  open_in_dialog "$1"
  press_in '出力動画ファイル' Return
  wait_frames "${1%%.*}.avi" 10
}

# Types a name of the person's own over the save dialog's proposal, and saves.
save_as() {
  press_in '出力動画ファイル' ctrl+a
  type_into '出力動画ファイル' "$1"
  press_in '出力動画ファイル' Return
}
