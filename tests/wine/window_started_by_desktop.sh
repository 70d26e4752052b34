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
press_in '出力動画ファイル' Return
press_in '変換終了' Return

status=$(wait_exit 60)
[ "$status" = 0 ] || fail "exit status $status, expected 0"
video="$work/rides/morning ride.avi"
[ -f "$video" ] || fail "no video beside the input: $(find "$work" -iname '*.avi')"
frames=$(frames_read "$video")
[ "$frames" = $rows ] || fail "$frames frames for $rows data rows"
echo "PASS: started by the desktop with a file, the window saved it beside itself: $frames frames"
