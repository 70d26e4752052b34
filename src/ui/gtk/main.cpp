#include <string>
#include <vector>

#include "ui/cli/command_line.h"
#include "ui/gtk/window_program.h"

// Without arguments the desktop program, with them the command line.
int main(int argc, char** argv) {
  if (argc > 1) return runCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!openDisplay(&argc, &argv)) return explainNoDisplay();
  return runWindow();
}
