#pragma once
#include <windows.h>

// The window program: the progress window, the file dialogs and one conversion run on a
// worker thread. Returns the program's exit status, 0 on every way through.
int runWindow(HINSTANCE instance);
