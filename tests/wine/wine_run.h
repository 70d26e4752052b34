#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/run_program.h"

// Runs the cross-built Windows programs under Wine, in the prefix the "wine" test fixture
// made, without a display (DISPLAY is emptied) unless the caller's environment gives one.

// A file of the Windows build folder, e.g. windowsBuild() / "csv2avi.exe".
std::filesystem::path windowsBuild();

// Runs `program` (a path to a Windows program) with `args`; the environment adds to or
// replaces the test environment (WINEPREFIX, WINEDEBUG=-all, English texts).
ProgramResult runUnderWine(const std::filesystem::path& program, std::vector<std::string> args,
                           const std::function<void(int pid)>& whileRunning = {},
                           const std::vector<std::string>& environment = {});

// The name Windows programs under Wine know a Linux path by: the root is drive Z:.
std::string windowsPath(const std::filesystem::path& linuxPath);
