// The program's entry: with arguments it is the command line, without any the window.
#include <windows.h>
#include <shellapi.h>

#include "ui/cli/command_line.h"
#include "ui/win32/console_output.h"
#include "ui/win32/utf8_arguments.h"
#include "ui/win32/window_program.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (!argv || argc < 2) {
    LocalFree(argv);
    return runWindow(instance);
  }
  int status;
  {
    ConsoleOutput console(ConsoleOutput::Source::ParentOfWindowedProgram);
    status = runCommandLine(utf8Arguments(argc, argv));
  }
  LocalFree(argv);
  return status;
}
