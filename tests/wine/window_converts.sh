#!/usr/bin/env bash
# The window program from start to finish: the chart data file typed into the open dialog,
# the output path into the save dialog, the completion message confirmed with Enter. The
# program ends by itself with 0 and the video holds one frame per data row.
# Usage: window_converts.sh CSV2AVI.EXE
source "$(dirname "$0")/window_driver.sh"
rows=5
write_chart ride.csv $rows
start_window_program
choose_files ride.csv gauges.avi
press_in '変換終了' Return

status=$(wait_exit 60)
[ "$status" = 0 ] || fail "exit status $status, expected 0"
[ -f "$work/gauges.avi" ] || fail "no video at the path typed into the save dialog"
frames=$(frames_read "$work/gauges.avi")
[ "$frames" = $rows ] || fail "$frames frames for $rows data rows"
echo "PASS: $rows rows converted through both dialogs into $frames frames"
