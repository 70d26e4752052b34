#pragma once
#include <windows.h>

// The main window's procedure. WM_CREATE builds the controls, starts timer 1 and the
// worker; the timer copies the run's progress and header echo into the window every 100 ms;
// Stop sets the run's abort flag; a close request is refused, since only the end of the run
// ends the program; WM_DESTROY, sent by the worker when the run is over, leaves the message
// loop.
LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
