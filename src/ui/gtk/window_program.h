#pragma once

// The desktop program on GTK: the progress window, and the conversion run on a worker thread
// that asks for the files, converts and tells the outcome.

// Connects to the desktop's display. False when there is none to connect to.
bool openDisplay(int* argc, char*** argv);

// Runs the window until the conversion run has ended (by a cancelled dialog, a message of the
// run, the completion message or Stop), then returns the exit status 0. After openDisplay.
int runWindow();
