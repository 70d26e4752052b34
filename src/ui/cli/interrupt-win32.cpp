#include <windows.h>

#include "ui/cli/interrupt.h"

namespace {

std::atomic<int>* stopFlag = nullptr;
std::atomic<bool> stoppedOnce{false};

// Runs on a thread of its own that the system starts for the event. The first Ctrl+C or
// Ctrl+Break stops the run; the next one goes to the default handler, which ends the program.
BOOL WINAPI onConsoleEvent(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  if (stoppedOnce.exchange(true)) return FALSE;
  if (stopFlag) *stopFlag = 1;
  return TRUE;
}

}  // namespace

void stopOnInterrupt(std::atomic<int>& flag) {
  stopFlag = &flag;
  SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}
