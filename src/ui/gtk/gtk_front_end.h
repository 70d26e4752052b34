#pragma once
#include <gtk/gtk.h>

#include "ui/window/window_front_end.h"

// Answers the run from the desktop window. Called on the worker thread; each dialog and
// message runs on GTK's main thread, modal to the window, while the worker waits for it.
class GtkFrontEnd : public WindowFrontEnd {
 public:
  explicit GtkFrontEnd(GtkWindow* owner);

  // The run's message box, worded from the window's table, with the reason below it.
  void report(const RunOutcome& outcome) override;

 protected:
  bool chooseBoth(std::filesystem::path& input, std::filesystem::path& output) override;
  bool chooseOutput(const std::filesystem::path& input, std::filesystem::path& output) override;

 private:
  GtkWindow* owner_;
};
