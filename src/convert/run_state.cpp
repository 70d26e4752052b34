/*
 * Each access to the log takes the lock for its own string work and hands back a copy, so a reader
 * never sees a half-made append. Progress is atomic and is reset outside the lock.
 */
#include "convert/run_state.h"

void RunState::startAfresh() {
  iProgress = 0;
  std::lock_guard<std::mutex> lock(mtxLog);
  strLog.clear();
}

void RunState::appendLog(std::u16string_view text) {
  std::lock_guard<std::mutex> lock(mtxLog);
  strLog.append(text);
}

std::u16string RunState::copyLog() const {
  std::lock_guard<std::mutex> lock(mtxLog);
  return strLog;
}

std::u16string RunState::copyLogStart(std::size_t units) const {
  std::lock_guard<std::mutex> lock(mtxLog);
  if (strLog.size() <= units) return strLog;
  // Units 0xD800 to 0xDBFF open a surrogate pair. If the last unit kept is one of them, it is
  // dropped too, and the result is one unit shorter than asked for.
  const bool splitsPair = units > 0 && strLog[units - 1] >= 0xD800 && strLog[units - 1] < 0xDC00;
  return strLog.substr(0, splitsPair ? units - 1 : units);
}
