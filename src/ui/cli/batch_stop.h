#pragma once
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "convert/run_state.h"

// Ctrl+C for files converted one after another or several at a time: the signal sets one
// flag, and a thread relays it to the run of every file in progress, so that each finishes
// its video as Stop does. No file is started once it came.
class BatchStop {
 public:
  BatchStop();
  ~BatchStop();
  BatchStop(const BatchStop&) = delete;
  BatchStop& operator=(const BatchStop&) = delete;

  // Whether Ctrl+C came (or stop() was called).
  bool stopped() const { return flag_ != 0; }
  // What Ctrl+C does, without the signal.
  void stop() { flag_ = 1; }

  // While it lives, a stop reaches `state` (at once when it came already).
  class Watch {
   public:
    Watch(BatchStop& stop, RunState& state);
    ~Watch();
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

   private:
    BatchStop& stop_;
    RunState& state_;
  };

 private:
  void relay();

  std::atomic<int> flag_{0};
  std::mutex mutex_;
  std::condition_variable ended_;
  bool ending_ = false;
  std::set<RunState*> running_;
  std::thread thread_;
};
