#include <string>
#include <vector>

#include "ui/cli/command_line.h"
#include "ui/cli/program_start.h"
#include "ui/gtk/window_program.h"

// Without arguments, or with --window and chart data files, the desktop program; otherwise
// the command line.
int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const ProgramStart start = programStart(args);
  if (start.mode == ProgramStart::Mode::CommandLine) return runCommandLine(args);
  // The arguments were ours: GTK is given none of them to read as its own.
  int gtkArgc = 1;
  if (!openDisplay(&gtkArgc, &argv)) return explainNoDisplay();
  return runWindow(start.inputs);
}
