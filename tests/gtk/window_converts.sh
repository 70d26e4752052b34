#!/usr/bin/env bash
# The window from start to finish, as a person uses it: the chart data file (a name with
# Japanese, an accent, spaces and two dots) typed into the open dialog, the save dialog
# accepted with the name it proposes, the completion message confirmed. The program ends by
# itself with 0, and the video lies beside the input under the proposed name (up to the first
# dot), byte for byte the file the command line writes from the same data.
# Usage: window_converts.sh CSV2AVI
source "$(dirname "$0")/gtk_driver.sh"
input='走行 データ é.2024.csv'
cp "$(dirname "$0")/../../examples/ride.csv" "$work/$input"
"$PROGRAM" -q "$work/$input" -o "$work/reference.avi" >/dev/null ||
  fail "the command line cannot convert the example"
start_window_program

open_in_dialog "$input"
press_in '出力動画ファイル' Return
press_in '変換終了' Return

status=$(wait_exit 60)
[ "$status" = 0 ] || fail "exit status $status, expected 0"
video="$work/走行 データ é.avi"
[ -f "$video" ] || fail "no video under the proposed name: $(ls "$work")"
cmp -s "$video" "$work/reference.avi" || fail "the window's video differs from the command line's"
frames=$(frames_read "$video")
rows=$(($(wc -l <"$work/$input") - 4))
[ "$frames" = "$rows" ] || fail "$frames frames for $rows data rows"
echo "PASS: '$input' became '$(basename "$video")' through both dialogs: $frames frames, as the command line writes them"
