#!/usr/bin/env bash
# The window from start to finish, as a person uses it: the chart data file (a name with
# Japanese, an accent, spaces and two dots) typed into the open dialog, the save dialog
# accepted with the name it proposes, the completion message confirmed. The program ends by
# itself with 0, and the video lies beside the input under the proposed name (up to the first
# dot), the same video as the command line writes from the same data.
# Usage: window_converts.sh CSV2AVI
source "$(dirname "$0")/gtk_driver.sh"
input='走行 データ é.2024.csv'
cp "$(dirname "$0")/../../examples/ride.csv" "$work/$input"
"$PROGRAM" -q "$work/$input" -o "$work/reference.avi" >/dev/null ||
  fail "the command line cannot convert the example"
start_window_program

open_in_dialog "$input"
video="$work/走行 データ é.avi"
rows=$(($(wc -l <"$work/$input") - 4))
accept_and_expect_video "$video" "$rows"
same_video "$video" "$work/reference.avi" || fail "the window's video differs from the command line's"
echo "PASS: '$input' became '$(basename "$video")' through both dialogs: $rows frames, as the command line writes them"
