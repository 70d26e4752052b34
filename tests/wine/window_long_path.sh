#!/usr/bin/env bash
# A chart data file whose full path is over 300 characters, handed over (--window FILE): read
# whole. The common save dialog takes no folder that long, so it proposes the name in the
# folder the program was started in; accepted, the video lies there with one frame per data
# row, the completion message is confirmed, and the program ends by itself with 0.
# Usage: window_long_path.sh CSV2AVI.EXE
source "$(dirname "$0")/window_driver.sh"
rows=3
folder=$(printf '長い%.0s' $(seq 40))/$(printf 'x%.0s' $(seq 100))/$(printf 'y%.0s' $(seq 100))
mkdir -p "$work/$folder"
write_chart "$folder/ride.csv" $rows
# winepath cuts a path this long; Wine's Z: drive is the Linux root.
input="Z:$(tr / '\\' <<<"$work/$folder/ride.csv")"
[ ${#input} -gt 300 ] || fail "the test's path has only ${#input} characters"
start_window_program --window "$input"

# In the folder the program was started in.
accept_and_expect_video "$work/ride.avi" $rows
echo "PASS: a path of ${#input} characters converted into $rows frames in the starting folder"
