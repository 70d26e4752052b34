#!/usr/bin/env bash
# A chart data file handed over (--window FILE, in a folder other than the one the program
# starts in): no open dialog; the save dialog opens in the input's folder proposing the name
# up to its first dot with .avi; accepted, the video lies there, its completion message
# confirmed, and the program ends by itself with 0.
# Usage: window_handed_over.sh CSV2AVI.EXE
source "$(dirname "$0")/window_driver.sh"
rows=5
mkdir -p "$work/データ"
write_chart 'データ/ride.2024.csv' $rows
start_window_program --window "$(win_path 'データ/ride.2024.csv')"

wait_window '出力動画ファイル' >/dev/null
has_window 'Merovaneソフト' && fail "the open dialog was shown for a file handed over"
accept_and_expect_video "$work/データ/ride.avi" $rows
echo "PASS: the file handed over was saved beside itself as ride.avi: $rows frames"
