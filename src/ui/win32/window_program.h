#pragma once
#include <windows.h>

// The window program: a small progress window whose worker asks for the two files, converts
// and ends the program by itself. Returns 0 once the run is over, however it ended (cancel,
// failure, Stop, completion); 1 when the window cannot be made, after saying why.
int runWindow(HINSTANCE instance);
