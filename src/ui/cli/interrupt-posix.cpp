#include <csignal>

#include "ui/cli/interrupt.h"

namespace {

// The Stop flag of the one run, for the signal handler, which can reach nothing else.
std::atomic<int>* stopFlag = nullptr;

void onInterrupt(int) {
  if (stopFlag) *stopFlag = 1;
}

}  // namespace

void stopOnInterrupt(std::atomic<int>& flag) {
  static_assert(std::atomic<int>::is_always_lock_free, "the handler writes the flag");
  stopFlag = &flag;
  struct sigaction stop = {};
  stop.sa_handler = onInterrupt;
  stop.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &stop, nullptr);
  sigaction(SIGTERM, &stop, nullptr);
}
