#!/usr/bin/env bash
# The window cannot be closed: a close request as a window manager sends it for the close
# box, and Alt+F4, both sent during the run, change nothing: the window stays and its Stop
# button, pressed after them, still ends the run the usual way.
# Usage: window_refuses_close.sh CSV2AVI.EXE
source "$(dirname "$0")/window_driver.sh"
rows=20000
start_long_conversion long.csv $rows

send_close_request 'Merovane @Quenlit'
press_in 'Merovane @Quenlit' alt+F4
# The display handles events in order: the click reaches the window after both requests.
has_window 'Merovane @Quenlit' || fail "the window went away on a close request"
frames=$(stop_and_expect_shorter_video long.avi $rows)
echo "PASS: close requests during the run changed nothing; Stop then kept $frames frames"
