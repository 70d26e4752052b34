#!/usr/bin/env bash
# Escape in a file dialog ends the program with 0, without a message and without a file:
# in the open dialog (the save dialog never shows), or in the save dialog after the open
# dialog was confirmed.
# Usage: window_cancel.sh CSV2AVI open|save
source "$(dirname "$0")/gtk_driver.sh"
which=$2
write_chart ride.csv 3
start_window_program

case "$which" in
  open) escape_from 'Merovaneソフト' ;;
  save) open_in_dialog ride.csv; escape_from '出力動画ファイル' ;;
  *) fail "which dialog: open or save, not '$which'" ;;
esac
status=$(wait_exit 60)
[ "$status" = 0 ] || fail "exit status $status, expected 0"
has_window '出力動画ファイル' && fail "the save dialog stayed"
has_window 'エラー' && fail "a message was shown after a cancel"
leftovers=$(find "$work" -maxdepth 1 -newer "$work/ride.csv" -type f -iname '*.avi')
[ -z "$leftovers" ] || fail "files made after a cancel: $leftovers"
echo "PASS: Escape in the $which dialog ended the program with 0 and no file"
