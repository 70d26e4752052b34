#include <io.h>
#include <windows.h>

#include "ui/cli/terminal.h"

// _isatty also says yes for the NUL device; only a console answers GetConsoleMode.
bool isTerminal(std::FILE* stream) {
  DWORD mode = 0;
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}
