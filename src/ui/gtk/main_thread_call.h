#pragma once
#include <functional>

// Runs `work` on GTK's main thread and returns when it has returned there. For the worker
// thread, which must not touch GTK itself. The main loop must be running (or start) to
// answer, and the caller must hold no lock the main thread may wait for.
void callOnMainThread(const std::function<void()>& work);
