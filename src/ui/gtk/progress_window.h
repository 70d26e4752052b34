#pragma once
#include <gtk/gtk.h>

#include "convert/run_state.h"

// The main window: the caption "現在変換中", the progress bar, the information label that
// echoes the run's log, and the Stop button, at the Windows program's places. A timer shows
// the run's progress and log every 100 ms; Stop sets the run's abort flag; closing the
// window is refused, since only the end of the run ends the program. GTK's main thread only.
class ProgressWindow {
 public:
  explicit ProgressWindow(RunState& state);
  ~ProgressWindow();
  ProgressWindow(const ProgressWindow&) = delete;
  ProgressWindow& operator=(const ProgressWindow&) = delete;

  GtkWindow* window() const { return GTK_WINDOW(window_); }

 private:
  static gboolean refresh(gpointer self);
  static void stop(GtkButton*, gpointer self);
  GtkWidget* addControls();

  RunState& state_;
  GtkWidget* window_ = nullptr;
  GtkWidget* progress_ = nullptr;
  GtkWidget* information_ = nullptr;
  guint timer_ = 0;
};
