#!/usr/bin/env bash
# The save dialog proposes the input's name up to its first dot with the extension "avi":
# accepting it for "ride.2024.csv" writes "ride.avi" in the folder shown, and since that file
# exists, only after the dialog's own question whether to replace it has been answered Yes.
# Usage: window_proposed_name.sh CSV2AVI.EXE
source "$(dirname "$0")/window_driver.sh"
rows=3
write_chart ride.2024.csv $rows
echo "an older file" >"$work/ride.avi"
start_window_program  # in the test's folder, where the save dialog opens

type_into 'Merovaneソフト' "$(win_path ride.2024.csv)"
press_in 'Merovaneソフト' Return
press_in '出力動画ファイル' Return
# The question carries the dialog's title and takes the focus; its default answer is Yes.
for _ in $(seq 300); do
  [ "$(count_windows '出力動画ファイル')" -ge 2 ] && break
  sleep 0.1
done
[ "$(count_windows '出力動画ファイル')" -ge 2 ] ||
  fail "no question before replacing ride.avi"
xdotool key Return
press_in '変換終了' Return

status=$(wait_exit 60)
[ "$status" = 0 ] || fail "exit status $status, expected 0"
[ ! -e "$work/ride.2024.avi" ] || fail "the proposal kept the name after the first dot"
frames=$(frames_read "$work/ride.avi")
[ "$frames" = $rows ] || fail "$frames frames for $rows data rows in the replaced ride.avi"
echo "PASS: ride.2024.csv proposed ride.avi, replaced after the question, $frames frames"
