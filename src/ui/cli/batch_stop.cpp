/*
 * Passes a stop on by polling: a thread looks at the flag about every 20 ms and, under the mutex,
 * sets bAbort in every registered run. Watch adds and removes runs under that same mutex.
 */
#include "ui/cli/batch_stop.h"

#include <chrono>

#include "ui/cli/interrupt.h"

namespace {

// How soon a stop reaches the runs: well within the moment a person waits for a Stop.
constexpr std::chrono::milliseconds kRelayPeriod{20};

}  // namespace

BatchStop::BatchStop() {
  stopOnInterrupt(flag_);
  thread_ = std::thread([this] { relay(); });
}

BatchStop::~BatchStop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ending_ = true;
  }
  ended_.notify_one();
  thread_.join();
}

void BatchStop::relay() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!ending_) {
    if (flag_)
      for (RunState* state : running_) state->bAbort = 1;
    ended_.wait_for(lock, kRelayPeriod);
  }
}

BatchStop::Watch::Watch(BatchStop& stop, RunState& state) : stop_(stop), state_(state) {
  std::lock_guard<std::mutex> lock(stop_.mutex_);
  stop_.running_.insert(&state_);
  if (stop_.flag_) state_.bAbort = 1;
}

BatchStop::Watch::~Watch() {
  // Waits out a relay pass in progress, so the thread cannot touch state_ once the Watch is gone.
  std::lock_guard<std::mutex> lock(stop_.mutex_);
  stop_.running_.erase(&state_);
}
