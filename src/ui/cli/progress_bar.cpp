/*
 * Redraws one line of text from a thread of its own until finish() stops it, then draws the end
 * state from the caller's thread. The RunState is held by reference and must outlive the bar.
 */
#include "ui/cli/progress_bar.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "ui/cli/terminal.h"

ProgressBar::ProgressBar(const RunState& state, Show show, std::FILE* out, std::string label)
    : state_(state), out_(out), label_(label.empty() ? label : label + " ") {
  const bool shown =
      show == Show::Always || (show == Show::IfTerminal && isTerminal(out));
  if (shown) thread_ = std::thread([this] { run(); });
}

ProgressBar::~ProgressBar() { finish(); }

void ProgressBar::finish() {
  // There is no thread to join when the bar was never shown or has already been finished.
  if (!thread_.joinable()) return;
  stop_ = true;
  // Joining before the last draw keeps the two threads from writing to out_ at once.
  thread_.join();
  if (!state_.bAbort) draw(state_.iProgress);
  std::fputc('\n', out_);
}

void ProgressBar::run() {
  while (!stop_) {
    if (!state_.bAbort) draw(state_.iProgress);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

void ProgressBar::draw(int percent) {
  constexpr int kWidth = 40;
  const int p = std::clamp(percent, 0, 100);
  // Rounded down: 37 % gives 37 * 40 / 100 = 14 marks.
  const int filled = p * kWidth / 100;
  const std::string bar = std::string(filled, '#') + std::string(kWidth - filled, '.');
  std::fprintf(out_, "\r%s[%s] %3d%%", label_.c_str(), bar.c_str(), p);
  std::fflush(out_);
}
