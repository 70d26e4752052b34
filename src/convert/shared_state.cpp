/*
 * Defines the one progress, abort flag and log of the process; both functions lock mtxLog, so
 * appending and copying never overlap.
 */
#include "convert/shared_state.h"

std::atomic<int> iProgress{0};
std::atomic<int> bAbort{0};
std::u16string strLog;
std::mutex mtxLog;

void appendLog(std::u16string_view text) {
  std::lock_guard<std::mutex> lock(mtxLog);
  strLog.append(text);
}

std::u16string copyLog() {
  std::lock_guard<std::mutex> lock(mtxLog);
  return strLog;
}
