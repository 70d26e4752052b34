#!/usr/bin/env bash
# Two chart data files handed over as a file manager does (--window A B, one named relative to
# where the program starts, one by its full path in another folder): no open dialog; for each
# file in turn the save dialog, opened in the input's folder with the name proposed for it,
# accepted, then its completion message. The program ends by itself with 0, each video lies
# beside its input, the same video as the command line writes from the same data.
# Usage: window_handed_over.sh CSV2AVI
source "$(dirname "$0")/gtk_driver.sh"
mkdir -p "$work/その他"
cp "$(dirname "$0")/../../examples/ride.csv" "$work/ride.2024.csv"
write_chart 'その他/laps.csv' 7
"$PROGRAM" -q "$work/ride.2024.csv" -o "$work/ride-reference.avi" >/dev/null &&
  "$PROGRAM" -q "$work/その他/laps.csv" -o "$work/laps-reference.avi" >/dev/null ||
  fail "the command line cannot convert the inputs"
start_window_program --window ride.2024.csv "$work/その他/laps.csv"

for video in "$work/ride.avi" "$work/その他/laps.avi"; do
  wait_window '出力動画ファイル' >/dev/null
  has_window 'Merovaneソフト' && fail "the open dialog was shown for a file handed over"
  press_in '出力動画ファイル' Return
  press_in '変換終了' Return
  for _ in $(seq 100); do [ -f "$video" ] && break; sleep 0.1; done
  [ -f "$video" ] || fail "no video at $video: $(find "$work" -name '*.avi')"
done

status=$(wait_exit 60)
[ "$status" = 0 ] || fail "exit status $status, expected 0"
same_video "$work/ride.avi" "$work/ride-reference.avi" || fail "ride.avi differs from the command line's"
same_video "$work/その他/laps.avi" "$work/laps-reference.avi" || fail "laps.avi differs from the command line's"
[ "$(frames_read "$work/その他/laps.avi")" = 7 ] || fail "laps.avi does not hold its 7 frames"
echo "PASS: two files handed over, each saved beside itself under the proposed name, without an open dialog"
