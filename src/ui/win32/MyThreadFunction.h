#pragma once
#include <windows.h>

// The worker: waits until the main window is published in hWnd, runs the conversion run (one
// per file handed over, in turn) with its dialogs and messages owned by that window, then
// sends it WM_DESTROY so that the UI thread leaves its message loop. An exception that
// escapes a run ends in its error message, not in the end of the program. The parameter is
// unused.
DWORD WINAPI MyThreadFunction(LPVOID parameter);
