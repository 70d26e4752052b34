#pragma once
#include <windows.h>

// The worker: waits until the main window is published in hWnd, runs the one conversion
// run with its dialogs and messages owned by that window, then sends it WM_DESTROY so that
// the UI thread leaves its message loop. The parameter is unused.
DWORD WINAPI MyThreadFunction(LPVOID parameter);
