#pragma once
#include <gtk/gtk.h>

#include <string>

// A message with one OK button, modal to `owner`, titled `caption`; `reason` (the technical
// cause, may be empty) below the text. Returns when the user has dismissed it. GTK's main
// thread only.
void showMessageBox(GtkWindow* owner, const std::string& text, const std::string& caption,
                    const std::string& reason);
