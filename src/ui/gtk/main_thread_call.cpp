#include "ui/gtk/main_thread_call.h"

#include <gtk/gtk.h>

#include <condition_variable>
#include <mutex>

namespace {

// Lives on the calling thread's stack until the main thread has said it is done.
struct Call {
  explicit Call(const std::function<void()>& w) : work(w) {}
  const std::function<void()>& work;
  std::mutex mutex;
  std::condition_variable doneChanged;
  bool done = false;
};

gboolean runCall(gpointer data) {
  Call& call = *static_cast<Call*>(data);
  call.work();
  {
    std::lock_guard lock(call.mutex);
    call.done = true;
  }
  call.doneChanged.notify_one();
  return G_SOURCE_REMOVE;
}

}  // namespace

void callOnMainThread(const std::function<void()>& work) {
  Call call(work);
  g_main_context_invoke(nullptr, runCall, &call);
  std::unique_lock lock(call.mutex);
  call.doneChanged.wait(lock, [&call] { return call.done; });
}
