#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <string_view>

// State shared between the conversion run (worker thread) and its front-end.

// Progress of the run in percent, written by the run only.
extern std::atomic<int> iProgress;
// Set to 1 by the front-end's Stop; never reset during a run.
extern std::atomic<int> bAbort;
// The echo of the header rows, shown by the front-end while it grows. Guarded by mtxLog.
extern std::u16string strLog;
extern std::mutex mtxLog;

// Appends to strLog, holding mtxLog for this append alone.
void appendLog(std::u16string_view text);
// A copy of strLog taken under mtxLog.
std::u16string copyLog();
