#pragma once
#include <string>
#include <vector>

// The program's arguments after its own name, from the system's UTF-16 form into UTF-8, the
// form the command line reads them in. Windows hands arguments as UTF-16 whatever the
// console's code page, so any file name survives.
std::vector<std::string> utf8Arguments(int argc, wchar_t** argv);
