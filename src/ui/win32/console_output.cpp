#include "ui/win32/console_output.h"

#include <windows.h>

#include <cstdio>

namespace {

bool hasHandle(DWORD which) {
  const HANDLE h = GetStdHandle(which);
  return h != nullptr && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN;
}

// A windowed program started from a console gets no standard handles; its text goes to the
// parent's console instead. Handles it was given (a file, a pipe) stay.
void writeToAttachedConsole() {
  if (!hasHandle(STD_OUTPUT_HANDLE)) std::freopen("CONOUT$", "w", stdout);
  if (!hasHandle(STD_ERROR_HANDLE)) std::freopen("CONOUT$", "w", stderr);
}

}  // namespace

bool attachToParentConsole() { return AttachConsole(ATTACH_PARENT_PROCESS) != 0; }

bool hasStandardOutput() { return hasHandle(STD_OUTPUT_HANDLE) || hasHandle(STD_ERROR_HANDLE); }

ConsoleOutput::ConsoleOutput(Source source) {
  if (source == Source::AttachedParent) writeToAttachedConsole();
  savedCodePage_ = GetConsoleOutputCP();
  if (savedCodePage_ != 0) SetConsoleOutputCP(CP_UTF8);
}

ConsoleOutput::~ConsoleOutput() {
  std::fflush(stdout);
  std::fflush(stderr);
  if (savedCodePage_ != 0) SetConsoleOutputCP(savedCodePage_);
}
