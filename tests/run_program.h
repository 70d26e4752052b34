#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Runs a program with its arguments, without a shell, and collects what it printed.
struct ProgramResult {
  int status = -1;  // exit status; 128 + the signal's number when a signal ended it
  std::string out;
  std::string err;
};

// `whileRunning`, when given, is called with the child's process id once it has started,
// e.g. to signal it; the call returns before the output is read to its end. `environment`
// holds "NAME=VALUE" settings that replace or add to the caller's environment in the child.
// `dataLimit`, when not 0, is the most memory in bytes the child may take for its data (heap
// and the like, RLIMIT_DATA): an allocation beyond it fails, and the program with it.
ProgramResult runProgram(const std::vector<std::string>& argv,
                         const std::function<void(int pid)>& whileRunning = {},
                         const std::vector<std::string>& environment = {},
                         std::uint64_t dataLimit = 0);

// A `whileRunning` that presses Ctrl+C (SIGINT) once `file` holds `bytes`, as a user would
// after watching a few frames go out. A deadline of two minutes only keeps a broken program
// from hanging the test.
std::function<void(int pid)> interruptOnceWritten(const std::filesystem::path& file,
                                                  std::uintmax_t bytes);
