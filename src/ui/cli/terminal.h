#pragma once
#include <cstdio>

// Whether a person watches `stream`: a terminal or console, not a file or a pipe.
bool isTerminal(std::FILE* stream);
