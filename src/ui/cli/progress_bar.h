#pragma once
#include <atomic>
#include <thread>

// Draws the run's progress (iProgress) as a bar on stderr every 100 ms while it lives, when
// stderr is a terminal.
class ProgressBar {
 public:
  explicit ProgressBar(bool enabled);
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

 private:
  void run();
  static void draw(int percent);

  std::atomic<bool> stop_{false};
  std::thread thread_;
};
