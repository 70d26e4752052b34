#!/usr/bin/env bash
# Stop pressed mid-run: the video is closed with the frames written so far (fewer than the
# rows, more than none), every one of them readable, no completion message follows and the
# program ends by itself with 0. With handed-over the file is handed over (--window FILE), its
# proposed name taken, and Stop clicked twice, as an impatient person does. With
# CSV2AVI_SCREENSHOT=FILE.png the screen mid-run is kept.
# Usage: window_stop.sh CSV2AVI.EXE [handed-over]
source "$(dirname "$0")/window_driver.sh"
rows=20000
start_long_conversion long.csv $rows "${2:-}"
if [ -n "${CSV2AVI_SCREENSHOT:-}" ]; then
  sleep 0.3  # a timer tick or more, so that the window shows the progress and header echo
  import -window root "$CSV2AVI_SCREENSHOT"
fi
clicks=1
[ "${2:-}" = handed-over ] && clicks=2
frames=$(stop_and_expect_shorter_video long.avi $rows $clicks)
echo "PASS: Stop kept $frames readable frames of $rows rows and ended the program with 0"
