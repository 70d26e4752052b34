#pragma once
#include <filesystem>
#include <vector>

// The desktop program on GTK: the progress window, and the conversion run on a worker thread
// that asks for the files, converts and tells the outcome.

// Connects to the desktop's display. False when there is none to connect to.
bool openDisplay(int* argc, char*** argv);

// Runs the window until its conversions have ended (by a cancelled dialog, a message of the
// run, the completion message or Stop), then returns the exit status 0. Without `inputs` one
// run asks for both files; else each chart data file in turn asks only for its video.
// After openDisplay.
int runWindow(const std::vector<std::filesystem::path>& inputs);
