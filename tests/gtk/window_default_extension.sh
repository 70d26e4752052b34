#!/usr/bin/env bash
# A name typed into the save dialog without an extension gets ".avi"; since that file
# exists, only after the question whether to replace it (GTK's own, its default answer
# Replace). The completion message follows; the replaced file holds the video.
# Usage: window_default_extension.sh CSV2AVI
source "$(dirname "$0")/gtk_driver.sh"
rows=3
write_chart ride.csv $rows
echo "an older file" >"$work/gauges.avi"
start_window_program
open_in_dialog ride.csv
save_as gauges
replace_when_asked
press_in '変換終了' Return

status=$(wait_exit 60)
[ "$status" = 0 ] || fail "exit status $status, expected 0"
[ ! -e "$work/gauges" ] || fail "the video went to the name as typed, without .avi"
frames=$(frames_read "$work/gauges.avi")
[ "$frames" = $rows ] || fail "$frames frames for $rows data rows in the replaced gauges.avi"
echo "PASS: 'gauges' became gauges.avi, replaced after the question, $frames frames"
