#!/usr/bin/env bash
# Choosing the chart data file itself as the output, and saying Replace to the dialog's
# question, is refused before anything is written: an error message modal to the window,
# the data file unchanged, and the program ends with 0 once the message is confirmed.
# Usage: window_output_is_input.sh CSV2AVI
source "$(dirname "$0")/gtk_driver.sh"
write_chart ride.csv 3
cp "$work/ride.csv" "$work/ride.csv.before"
start_window_program
open_in_dialog ride.csv
save_as ride.csv
replace_when_asked
press_in 'エラー' Return

status=$(wait_exit 60)
[ "$status" = 0 ] || fail "exit status $status, expected 0"
cmp -s "$work/ride.csv" "$work/ride.csv.before" || fail "the data file was changed"
echo "PASS: the data file as output was refused with a message and left unchanged"
