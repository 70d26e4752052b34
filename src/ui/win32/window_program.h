#pragma once
#include <windows.h>

#include <filesystem>
#include <vector>

// The window program: a small progress window whose worker asks for the two files (for each
// of `inputs` in turn only for its video), converts and ends the program by itself. Returns 0
// once the work is over, however it ended (cancel, failure, Stop, completion); 1 when the
// window cannot be made, after saying why.
int runWindow(HINSTANCE instance, const std::vector<std::filesystem::path>& inputs);
