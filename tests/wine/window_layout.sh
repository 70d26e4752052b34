#!/usr/bin/env bash
# The running window as another program reads it (tests/wine/window_probe.cpp), on a screen
# of DPI dots per inch: the main window's class, style and outer size, each control's class,
# text, style, rectangle and id, all lengths the 96-dpi layout's scaled by DPI / 96; the
# progress bar's range and step; the caption drawn in the system's message font at that DPI.
# Mid-run the bar stands between 1 and 99 and the information label shows the header echo
# (a file with a byte order mark: "BOMあり" first); while the completion message is open the
# bar stands at 100.
# Usage: window_layout.sh CSV2AVI.EXE DPI
export SCREEN_DPI=${2:?usage: window_layout.sh CSV2AVI.EXE DPI}
source "$(dirname "$0")/window_driver.sh"

# The window's client area is the 96-dpi one scaled: 394 × 222 in Wine's frame of 400 × 247
# at 96 dpi. At other DPIs Wine's frame grows less than the client area (Windows' grows in
# proportion), so there the outer size is Wine's to choose around the exact client area.
# Wine 8 has one DPI for every monitor and never sends WM_DPICHANGED: the probe sends it as
# Windows does when the window reaches a monitor of another DPI, with the 96-dpi outer size
# scaled as the suggested rectangle, which the window takes.
client_96=(394 222)

# The 96-dpi rectangle x, y, width, height at the screen's DPI, as the probe prints it.
rect_at_dpi() { echo "$(at_dpi "$1"),$(at_dpi "$2"),$(at_dpi "$3"),$(at_dpi "$4")"; }

# The outer size of the window the program makes at the screen's DPI (a pattern).
made_outer() { if [ "$SCREEN_DPI" = 96 ]; then echo 400x247; else echo '[0-9]+x[0-9]+'; fi; }

# The main window of outer size $4 (default the one the program makes) and every control in
# creation order, with the information label's text $2, at the DPI $3 (default the screen's).
expect_layout() {
  local probe=$1 echo=$2 SCREEN_DPI=${3:-$SCREEN_DPI}
  local outer=${4:-$(made_outer)}
  # The system gives every top-level window WS_CLIPSIBLINGS (0x04000000) beside the style
  # the program asks for (0x10CA0000).
  local window="window class=VANTRELO001 style=0x14CA0000 outer=$outer"
  grep -qE "^$window client=[0-9]+x[0-9]+ dpi=$SCREEN_DPI\$" <<<"$probe" ||
    fail "the main window is not the one expected at $SCREEN_DPI dpi: $(grep ^window <<<"$probe")"
  [ "$(grep -c '^control ' <<<"$probe")" = 4 ] || fail "not four controls: $probe"
  local expected
  expected=$(cat <<EOF
control class=msctls_progress32 text="" style=0x50000001 rect=$(rect_at_dpi 10 40 370 10) id=0
control class=Static text="現在変換中" style=0x50000001 rect=$(rect_at_dpi 10 10 370 20) id=0
control class=Static text="$echo" style=0x50000000 rect=$(rect_at_dpi 10 60 370 100) id=0
control class=Button text="停止" style=0x50010001 rect=$(rect_at_dpi 320 175 60 30) id=1
EOF
)
  [ "$(grep '^control ' <<<"$probe")" = "$expected" ] ||
    fail "the controls at $SCREEN_DPI dpi differ; expected
$expected
read:
$(grep '^control ' <<<"$probe")"
  grep -q '^progress range=0-100 step=1 ' <<<"$probe" ||
    fail "the progress bar's range or step: $(grep ^progress <<<"$probe")"
}

# The client area (the probe's, and the X window's that Wine makes of it) is the 96-dpi one
# scaled.
expect_client_area() {
  local size x_size width height
  size=$(grep -o 'client=[0-9x]*' <<<"$1" | cut -d= -f2)
  x_size=$(xdotool search --onlyvisible --name 'Merovane @Quenlit' getwindowgeometry |
    sed -n 's/ *Geometry: //p')
  [ "$size" = "$x_size" ] || fail "client area $size, but the X window is $x_size"
  [ "$size" = "$(at_dpi "${client_96[0]}")x$(at_dpi "${client_96[1]}")" ] ||
    fail "client area $size is not the 96-dpi ${client_96[0]}x${client_96[1]} scaled"
}

# The caption's glyphs on the screen are where the message font at the DPI puts them: with
# the system font they would be taller and wider (and boxes where it has no Japanese).
expect_message_font() {
  local ink
  ink=$(grep '^caption_ink ' <<<"$1") || fail "no caption read: $1"
  local shown=${ink#*shown=} expected=${ink#*message_font=}
  shown=${shown%% *}
  [ "$shown" != none ] && [ "$shown" = "$expected" ] ||
    fail "the caption's ink on the screen ($shown) is not the message font's ($expected)"
}

bom_chart() {
  write_chart plain.csv "$2"
  { printf '\xef\xbb\xbf'; cat "$work/plain.csv"; } >"$work/$1"
}

# Mid-run, then Stop.
rows=20000
bom_chart long.csv $rows
start_window_program
choose_files long.csv long.avi
wait_frames long.avi 10
sleep 0.3  # a timer tick or more, so that the window shows the progress and the echo
probe=$(probe_window)
expect_layout "$probe" 'BOMあり\nspeed,\n0,\n100,\n0,\n'
position=$(grep -o 'position=[0-9]*' <<<"$probe" | cut -d= -f2)
[ "$position" -ge 1 ] && [ "$position" -le 99 ] || fail "mid-run the bar stands at $position"
expect_client_area "$probe"
expect_message_font "$probe"
[ -n "${CSV2AVI_SCREENSHOT:-}" ] && import -window root "$CSV2AVI_SCREENSHOT"

# On a monitor of another DPI the window takes the suggested rectangle, the controls and their
# font follow, and Stop is pressed where the button now is.
moved=192
[ "$SCREEN_DPI" = 192 ] && moved=96
probe=$(probe_window --dpi-changed $moved)
expect_layout "$probe" 'BOMあり\nspeed,\n0,\n100,\n0,\n' $moved \
  "$(SCREEN_DPI=$moved at_dpi 400)x$(SCREEN_DPI=$moved at_dpi 247)"
expect_message_font "$probe"
SCREEN_DPI=$moved stop_and_expect_shorter_video long.avi $rows >/dev/null

# A short run to its end: the completion message open, the bar full.
rm -f "$work/exit"
write_chart short.csv 5
start_program wine "$WINE_EXE"
choose_files short.csv short.avi
wait_window '変換終了' >/dev/null
sleep 0.3
probe=$(probe_window)
grep -q '^progress range=0-100 step=1 position=100$' <<<"$probe" ||
  fail "with the completion message open: $(grep ^progress <<<"$probe")"
press_in '変換終了' Return
status=$(wait_exit 60)
[ "$status" = 0 ] || fail "exit status $status, expected 0"
echo "PASS: at $SCREEN_DPI dpi (and moved to $moved) the window, its controls and their" \
  "font: the 96-dpi layout scaled"
