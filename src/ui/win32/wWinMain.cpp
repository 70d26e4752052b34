// The program's entry: without arguments the window; with arguments the command line, or the
// window for the files handed over (--window FILE..., or files alone where the command line
// would speak to no one: dropped on the program, opened with it from the desktop).
#include <windows.h>
#include <shellapi.h>

#include "ui/cli/command_line.h"
#include "ui/cli/program_start.h"
#include "ui/win32/console_output.h"
#include "ui/win32/utf8_arguments.h"
#include "ui/win32/window_program.h"

namespace {

std::vector<std::string> programArguments() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<std::string> args = argv ? utf8Arguments(argc, argv) : std::vector<std::string>{};
  LocalFree(argv);
  return args;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  const std::vector<std::string> args = programArguments();
  if (args.empty()) return runWindow(instance, {});
  const bool attached = attachToParentConsole();
  const ProgramStart start = programStart(
      args, attached || hasStandardOutput() ? Audience::Present : Audience::Absent);
  if (start.mode == ProgramStart::Mode::Window) {
    // The window answers no console: Ctrl+C there must not end it.
    if (attached) FreeConsole();
    return runWindow(instance, start.inputs);
  }
  ConsoleOutput console(attached ? ConsoleOutput::Source::AttachedParent
                                 : ConsoleOutput::Source::Own);
  return runCommandLine(args);
}
