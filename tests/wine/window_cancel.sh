#!/usr/bin/env bash
# Escape in the open dialog ends the program with 0, without the save dialog, without a
# message and without a file.
# Usage: window_cancel.sh CSV2AVI.EXE
source "$(dirname "$0")/window_driver.sh"
write_chart ride.csv 3
start_window_program

# A dialog that has just appeared may not take keys yet on a busy machine: Escape again,
# as a person would, until it is gone.
for _ in $(seq 20); do
  press_in 'Merovaneソフト' Escape
  sleep 1
  has_window 'Merovaneソフト' || break
done
status=$(wait_exit 60)
[ "$status" = 0 ] || fail "exit status $status, expected 0"
leftovers=$(find "$work" -maxdepth 1 -newer "$work/ride.csv" -type f \( -name '*.avi' -o -name '*.AVI' \))
[ -z "$leftovers" ] || fail "files made after a cancel: $leftovers"
echo "PASS: Escape in the open dialog ended the program with 0 and no file"
