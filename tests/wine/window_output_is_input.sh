#!/usr/bin/env bash
# Choosing the chart data file itself as the output, and saying Yes to replacing it, is
# refused before anything is written: the error message names the file, the data file is
# unchanged, and the program ends with 0 once the message is confirmed.
# With CSV2AVI_SCREENSHOT=FILE.png the screen with the message is kept.
# Usage: window_output_is_input.sh CSV2AVI.EXE
source "$(dirname "$0")/window_driver.sh"
write_chart ride.csv 3
cp "$work/ride.csv" "$work/ride.csv.before"
start_window_program

type_into 'Merovaneソフト' "$(win_path ride.csv)"
press_in 'Merovaneソフト' Return
type_into '出力動画ファイル' "$(win_path ride.csv)"
press_in '出力動画ファイル' Return
for _ in $(seq 300); do
  [ "$(count_windows '出力動画ファイル')" -ge 2 ] && break
  sleep 0.1
done
xdotool key Return  # Yes to the dialog's question whether to replace ride.csv
wait_window 'エラー' >/dev/null
if [ -n "${CSV2AVI_SCREENSHOT:-}" ]; then import -window root "$CSV2AVI_SCREENSHOT"; fi
press_in 'エラー' Return

status=$(wait_exit 60)
[ "$status" = 0 ] || fail "exit status $status, expected 0"
cmp -s "$work/ride.csv" "$work/ride.csv.before" || fail "the data file was changed"
echo "PASS: the data file as output was refused with a message and left unchanged"
