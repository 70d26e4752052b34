# Drives csv2avi.exe's window under Wine as a person would, on a display of its own.
# Sourced by the window tests; they call start_window_program first.
#   WINE_EXE      the program (first argument of each test)
#   WINEPREFIX    a prepared prefix, copied for the test (about 1 s); without it the test
#                 makes its own (10-30 s)
#   SCREEN_DPI    the screen's dots per inch the test's Wine reports (default 96)
source "$(dirname "${BASH_SOURCE[0]}")/../desktop/desktop_driver.sh"

WINE_EXE=$(realpath "$1")
own_prefix=0
export WINEDEBUG=-all

# The prefix's Wine server goes with the test.
program_finish() {
  if [ "$own_prefix" = 1 ]; then WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true; fi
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

# Wine takes the screen's DPI from the prefix's LogPixels (HKCU\Control Panel\Desktop), read
# when its server starts; Windows' own setting, per monitor, has no such value.
set_screen_dpi() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$SCREEN_DPI" /f \
    >/dev/null 2>&1 || fail "cannot set the prefix's DPI to $SCREEN_DPI"
  wineserver -w
}

# The program with the arguments given (none: the plain window).
start_window_program() {
  start_display
  prepare_prefix
  [ "$SCREEN_DPI" = 96 ] || set_screen_dpi
  start_program wine "$WINE_EXE" "$@"
}

# The program as the desktop starts it for files dropped on it or opened with it: with their
# paths as its arguments, without a console and without standard handles (Wine's start, which
# here waits for the program and ends with its exit status).
start_from_desktop() {
  start_display
  prepare_prefix
  [ "$SCREEN_DPI" = 96 ] || set_screen_dpi
  start_program wine start /wait /unix "$WINE_EXE" "$@"
}

# What the window probe (built beside the program) reads of the running window, one fact a
# line (tests/wine/window_probe.cpp); arguments go before its time limit (--dpi-changed DPI).
probe_window() {
  wine "$(dirname "$WINE_EXE")/window_probe.exe" "$@" 60 2>&1 | tr -d '\r' ||
    fail "the window probe found no window"
}

# A Windows path of a file in the test's folder, as the dialogs take it.
win_path() { winepath -w "$work/$1"; }

# Types the input into the open dialog and the output into the save dialog, both files in
# the test's folder, each confirmed with Enter.
choose_files() {
  type_into 'Merovaneソフト' "$(win_path "$1")"
  press_in 'Merovaneソフト' Return
  type_into '出力動画ファイル' "$(win_path "$2")"
  press_in '出力動画ファイル' Return
}

# Starts the window on a chart data file of $2 rows of one gauge written to $1, the video to
# the same name with .avi, and returns once more than ten frames are out: a run long enough
# to act on while it goes on. With $3 = handed-over the file is handed over (--window FILE)
# and the save dialog's proposal accepted.
start_long_conversion() {
  write_chart "$1" "$2"
  if [ "${3:-}" = handed-over ]; then
    start_window_program --window "$(win_path "$1")"
    press_in '出力動画ファイル' Return
  else
    start_window_program
    choose_files "$1" "${1%%.*}.avi"
  fi
  wait_frames "${1%%.*}.avi" 10
}
