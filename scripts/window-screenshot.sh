#!/usr/bin/env bash
# A picture of the Linux program's window mid-conversion, for the README: the example's
# header rows with many more data rows, converted on a display of its own until a few frames
# are out, then the window alone is taken and the run stopped.
# Usage: scripts/window-screenshot.sh [PROGRAM [PICTURE]]
#   default build/csv2avi and docs/window-linux.png
root=$(cd "$(dirname "$0")/.." && pwd)
picture=$(realpath -m "${2:-$root/docs/window-linux.png}")
source "$root/tests/gtk/gtk_driver.sh" "${1:-$root/build/csv2avi}"

{ head -5 "$root/examples/ride.csv"; for _ in $(seq 120); do tail -n +6 "$root/examples/ride.csv"; done; } >"$work/ride.csv"
start_window_program
open_in_dialog ride.csv
press_in '出力動画ファイル' Return
wait_frames ride.avi 1000  # about 380 frames of three gauges, an eighth of the rows
sleep 0.3  # a timer tick or more, so that the window shows the progress and the header rows
import -window "$(wait_window 'Merovane @Quenlit')" "$picture"
stop_and_expect_shorter_video ride.avi 2880 >/dev/null
echo "$picture"
