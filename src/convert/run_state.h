#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <string_view>

// What a progress window's information label takes of the log: far more than its 370 × 100
// pixels show.
inline constexpr std::size_t kShownLogUnits = 4096;

// What a conversion run shares with its front-end while the run works on another thread. The
// program's entry owns one and hands it to both; nothing else holds it.
class RunState {
 public:
  // Percent of the input read (0 to 100), written by the run only. The names of the shared
  // state are historic, kept, with their type as a prefix (i for int, b for a flag, str, mtx).
  std::atomic<int> iProgress{0};
  // Set to 1 by the front-end's Stop; never reset during a run. The run reads it before
  // each frame.
  std::atomic<int> bAbort{0};

  // Makes the state a new run's: no progress and an empty log. Between runs only, after one
  // that was not stopped: the abort flag stays as it is.
  void startAfresh();

  // Appends to the log, holding its lock for this append alone.
  void appendLog(std::u16string_view text);
  // A copy of the log taken under its lock, e.g. for a label that shows it.
  std::u16string copyLog() const;
  // The same for a label that shows only the start of it: the first `units` UTF-16 units at
  // most, never half of a surrogate pair. A header of megabytes then costs a window nothing
  // on each refresh.
  std::u16string copyLogStart(std::size_t units) const;

 private:
  // The echo of the header rows, which the front-end shows while it grows.
  std::u16string strLog;
  // Guards strLog; never held across a call into the window system.
  mutable std::mutex mtxLog;
};
