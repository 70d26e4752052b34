#pragma once
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

#include "convert/run_state.h"

// Draws a run's progress (its iProgress) as a bar on `out` every 100 ms while it lives: always,
// or only when `out` is a terminal (not when the user asked for quiet). A stopped run's bar stays where
// Stop found it, not at the 100 % that the ended run reports. A label (the file and its place
// among several, "[2/3] b.csv") stands before the bar.
class ProgressBar {
 public:
  enum class Show { Always, IfTerminal, Never };

  ProgressBar(const RunState& state, Show show, std::FILE* out = stderr, std::string label = {});
  // Ends the bar if finish() has not.
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  // Draws the bar a last time and ends its line, so that what follows on `out` starts a line
  // of its own; nothing is drawn after it. Calling it again does nothing.
  void finish();

 private:
  void run();
  void draw(int percent);

  const RunState& state_;
  std::FILE* out_;
  std::string label_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};
