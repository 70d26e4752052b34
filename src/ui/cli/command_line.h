#pragma once
#include <string>
#include <vector>

// The whole command line: options (without the program's name, UTF-8), a conversion or a
// preview, the messages on stderr and the path on stdout. Returns the exit status: 0 done,
// 1 failed, 2 usage error, 130 stopped by Ctrl+C.
int runCommandLine(const std::vector<std::string>& args);

// Says, on stderr, that the window needs a display and how to convert on the command line
// instead. Returns the exit status of a usage error, 2.
int explainNoDisplay();
