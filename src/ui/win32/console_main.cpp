// The console twin of the program: the same command line, but a console program, so that
// cmd.exe and PowerShell wait for it and show its output before their next prompt.
#include "ui/cli/command_line.h"
#include "ui/win32/console_output.h"
#include "ui/win32/utf8_arguments.h"

int wmain(int argc, wchar_t** argv) {
  ConsoleOutput console(ConsoleOutput::Source::Own);
  return runCommandLine(utf8Arguments(argc, argv));
}
