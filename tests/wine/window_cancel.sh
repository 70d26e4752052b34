#!/usr/bin/env bash
# Escape in a file dialog ends the program with 0, without a message and without a file: in
# the open dialog (the save dialog never shows), in the save dialog after the open dialog was
# confirmed, or in the save dialog of a file handed over (--window FILE).
# Usage: window_cancel.sh CSV2AVI.EXE [open|save|handed-over]
source "$(dirname "$0")/window_driver.sh"
which=${2:-open}
write_chart ride.csv 3

case "$which" in
  open) start_window_program; escape_from 'Merovaneソフト' ;;
  save)
    start_window_program
    type_into 'Merovaneソフト' "$(win_path ride.csv)"
    press_in 'Merovaneソフト' Return
    escape_from '出力動画ファイル'
    ;;
  handed-over) start_window_program --window "$(win_path ride.csv)"; escape_from '出力動画ファイル' ;;
  *) fail "which dialog: open, save or handed-over, not '$which'" ;;
esac
status=$(wait_exit 60)
[ "$status" = 0 ] || fail "exit status $status, expected 0"
has_window 'エラー' && fail "a message was shown after a cancel"
leftovers=$(find "$work" -maxdepth 1 -newer "$work/ride.csv" -type f \( -name '*.avi' -o -name '*.AVI' \))
[ -z "$leftovers" ] || fail "files made after a cancel: $leftovers"
echo "PASS: Escape in the $which dialog ended the program with 0 and no file"
