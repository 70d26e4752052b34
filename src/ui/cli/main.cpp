/*
 * Passes the arguments after the program's name to runCommandLine, whose result becomes the exit
 * status.
 */
#include <string>
#include <vector>

#include "ui/cli/command_line.h"

int main(int argc, char** argv) {
  return runCommandLine(std::vector<std::string>(argv + 1, argv + argc));
}
