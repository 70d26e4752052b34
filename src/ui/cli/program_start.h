#pragma once
#include <filesystem>
#include <string>
#include <vector>

// Whether the command line's words can reach anyone: a console, or standard output and error
// the program was given (a file, a pipe); or none, as for a windowed program that the desktop
// started with a file dropped on it.
enum class Audience { Present, Absent };

// What the program's arguments (UTF-8, after its name) ask for: its window, with the chart
// data files handed over to it (none: the window asks for one), or its command line.
struct ProgramStart {
  enum class Mode { Window, CommandLine };
  Mode mode = Mode::CommandLine;
  std::vector<std::filesystem::path> inputs;  // for the window, in the order given
};

// The window when there are no arguments, or "--window" and nothing but file names; with no
// audience also for file names alone (a file dropped on the program). Everything else is the
// command line's, which also refuses "--window" among its options. After "--" every word is a
// file name.
ProgramStart programStart(const std::vector<std::string>& args,
                          Audience audience = Audience::Present);

// True for a word that names an option, not a file: it starts with "-" and is more than that.
bool isOptionWord(const std::string& word);
