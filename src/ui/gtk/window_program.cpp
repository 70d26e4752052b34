#include "ui/gtk/window_program.h"

#include <gtk/gtk.h>

#include <clocale>
#include <thread>

#include "convert/csv2avi.h"
#include "convert/run_state.h"
#include "render/platform_frame_surface.h"
#include "ui/gtk/gtk_front_end.h"
#include "ui/gtk/progress_window.h"
#include "ui/window/files_in_turn.h"
#include "video/file_size_limit.h"

namespace {

gboolean quitMainLoop(gpointer) {
  gtk_main_quit();
  return G_SOURCE_REMOVE;
}

}  // namespace

bool openDisplay(int* argc, char*** argv) {
  // The name the desktop entry and the window manager know the program by.
  g_set_prgname("csv2avi");
  if (!gtk_init_check(argc, argv)) return false;
  // GTK takes the whole locale from the environment; numbers stay in the C locale, as on the
  // command line, whatever any library prints or reads.
  setlocale(LC_NUMERIC, "C");
  gtk_window_set_default_icon_name("csv2avi");
  return true;
}

int runWindow(const std::vector<std::filesystem::path>& inputs) {
  failWritesPastFileSizeLimit();
  RunState state;
  ProgressWindow window(state);
  // The worker starts once the window exists; its run's dialogs and messages are the main
  // thread's to show, and its end is the main loop's end.
  GtkWindow* owner = window.window();
  std::thread worker([&state, &inputs, owner] {
    GtkFrontEnd ui(owner);
    convertInTurn(ui, state, inputs, [](FrontEnd& front, RunState& s) {
      return csv2avi(front, s, createPlatformFrameSurface);
    });
    g_idle_add(quitMainLoop, nullptr);
  });
  gtk_main();
  worker.join();
  return 0;
}
