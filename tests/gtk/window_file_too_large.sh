#!/usr/bin/env bash
# A conversion that grows past the process's file size limit (a shell's `ulimit -f`, as a
# full disk) ends as any failed write does: the window says the video could not be written,
# the program ends with 0 once the message is confirmed, and the file holds the frames before
# the limit as a playable video. Without that, the limit's signal would end the program with
# no word.
# Usage: window_file_too_large.sh CSV2AVI
source "$(dirname "$0")/gtk_driver.sh"
write_chart ride.csv 40
# 2 MB: the header and a few of the 313,600-byte frames of one gauge.
limited=$work/limited-csv2avi
printf '#!/bin/sh\nulimit -f 2048\nexec "%s" "$@"\n' "$PROGRAM" >"$limited"
chmod +x "$limited"
PROGRAM=$limited
start_window_program
open_in_dialog ride.csv
press_in '出力動画ファイル' Return
press_in 'エラー' Return

status=$(wait_exit 60)
[ "$status" = 0 ] || fail "exit status $status, expected 0"
video=$work/ride.avi
[ -f "$video" ] || fail "no video: $(ls "$work")"
[ "$(stat -c %s "$video")" -le $((2048 * 1024)) ] || fail "the video passed the limit"
frames=$(frames_read "$video")
[ "$frames" -ge 1 ] && [ "$frames" -lt 40 ] || fail "$frames frames, expected some of 40"
echo "PASS: past the file size limit the window said so and kept $frames playable frames"
