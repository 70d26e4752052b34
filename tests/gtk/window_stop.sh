#!/usr/bin/env bash
# Stop pressed mid-run (a click at its place in the window, twice, as an impatient person
# does): the video is closed with the frames written so far (fewer than the rows, more than
# none), every one of them readable, no completion message follows and the program ends by
# itself with 0.
# Usage: window_stop.sh CSV2AVI
source "$(dirname "$0")/gtk_driver.sh"
rows=20000
start_long_conversion long.csv $rows
# Without a window manager the window is its client area: the whole 400 × 247 pixels.
main=$(wait_window 'Merovane @Quenlit')
size=$(xdotool getwindowgeometry --shell "$main" | sed -n 's/^WIDTH=//p; s/^HEIGHT=//p' | paste -sd x)
[ "$size" = 400x247 ] || fail "the window is $size, not 400x247"
frames=$(stop_and_expect_shorter_video long.avi $rows 2)
echo "PASS: Stop kept $frames readable frames of $rows rows and ended the program with 0"
