#!/usr/bin/env bash
# Started by the desktop with a chart data file as its argument (dropped on csv2avi.exe,
# "Open with"): no console and no standard handles, where the command line would speak to no
# one, so the window opens for the file: no open dialog, the save dialog in the input's folder
# proposing its name, the completion message, exit 0, and the video beside the input.
# Usage: window_started_by_desktop.sh CSV2AVI.EXE
source "$(dirname "$0")/window_driver.sh"
rows=4
mkdir -p "$work/rides"
write_chart 'rides/morning ride.csv' $rows
start_from_desktop "$(win_path 'rides/morning ride.csv')"

wait_window '出力動画ファイル' >/dev/null
has_window 'Merovaneソフト' && fail "the open dialog was shown for a file handed over"
accept_and_expect_video "$work/rides/morning ride.avi" $rows
echo "PASS: started by the desktop with a file, the window saved it beside itself: $rows frames"
