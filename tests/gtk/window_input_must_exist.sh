#!/usr/bin/env bash
# The open dialog takes only an existing file: a typed name of no file is answered with a
# message (GTK's dialog would pass it on), after which the open dialog is back; Escape there
# ends the program with 0, and nothing was written.
# Usage: window_input_must_exist.sh CSV2AVI
source "$(dirname "$0")/gtk_driver.sh"
start_window_program
open_in_dialog missing.csv
message=$(wait_untitled_dialog)
settle
xdotool windowfocus --sync "$message" key Return
has_window '出力動画ファイル' && fail "the save dialog followed a name of no file"
escape_from 'Merovaneソフト'
status=$(wait_exit 60)
[ "$status" = 0 ] || fail "exit status $status, expected 0"
[ -z "$(find "$work" -maxdepth 1 -type f -iname '*.avi')" ] || fail "a video was written"
echo "PASS: a name of no file was refused with a message; the open dialog came back"
