#include "convert/run_state.h"

void RunState::appendLog(std::u16string_view text) {
  std::lock_guard<std::mutex> lock(mtxLog);
  strLog.append(text);
}

std::u16string RunState::copyLog() const {
  std::lock_guard<std::mutex> lock(mtxLog);
  return strLog;
}
