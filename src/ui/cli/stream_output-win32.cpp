#include "ui/cli/stream_output.h"

// Windows names its pipes and its console with names of their own (\\.\pipe\…, CON), which
// nobody takes for a video file; opening one to ask would connect to it. Whatever the name,
// opening the output tells what it is.
bool isStreamOutput(const std::filesystem::path&) { return false; }
