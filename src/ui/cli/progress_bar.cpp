#include "ui/cli/progress_bar.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

ProgressBar::ProgressBar(const RunState& state, Show show) : state_(state) {
  if (show == Show::IfTerminal && isatty(STDERR_FILENO)) thread_ = std::thread([this] { run(); });
}

ProgressBar::~ProgressBar() {
  if (!thread_.joinable()) return;
  stop_ = true;
  thread_.join();
  draw(state_.iProgress);
  std::fputc('\n', stderr);
}

void ProgressBar::run() {
  while (!stop_) {
    draw(state_.iProgress);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

void ProgressBar::draw(int percent) {
  constexpr int kWidth = 40;
  const int p = std::clamp(percent, 0, 100);
  const int filled = p * kWidth / 100;
  const std::string bar = std::string(filled, '#') + std::string(kWidth - filled, '.');
  std::fprintf(stderr, "\r[%s] %3d%%", bar.c_str(), p);
  std::fflush(stderr);
}
