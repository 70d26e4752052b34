#pragma once
#include <gtk/gtk.h>

#include <filesystem>

// The two file dialogs of a conversion run, modal to `owner`. GTK's main thread only.

// The chart data file: an existing file, offered through the one CSV filter. False when the
// user cancelled.
bool chooseInputFile(GtkWindow* owner, std::filesystem::path* input);

// The video file: opened in the input's folder with the name proposed for the input, asking
// before it replaces a file; a name typed without an extension gets ".avi". False when the
// user cancelled.
bool chooseOutputFile(GtkWindow* owner, const std::filesystem::path& input,
                      std::filesystem::path* output);
