#pragma once
#include <atomic>
#include <thread>

#include "convert/run_state.h"

// Draws a run's progress (its iProgress) as a bar on stderr every 100 ms while it lives, when
// stderr is a terminal and the user has not asked for quiet.
class ProgressBar {
 public:
  enum class Show { IfTerminal, Never };

  ProgressBar(const RunState& state, Show show);
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

 private:
  void run();
  static void draw(int percent);

  const RunState& state_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};
