#pragma once
#include <atomic>

// Makes Ctrl+C (and a polite request to end, where the system has one) act as Stop: sets
// `flag` to 1 once; a second Ctrl+C ends the program at once. The flag must outlive the
// program's run.
void stopOnInterrupt(std::atomic<int>& flag);
