#include "ui/gtk/message_box.h"

void showMessageBox(GtkWindow* owner, const std::string& text, const std::string& caption,
                    const std::string& reason) {
  // Literal texts: a file name may hold "%" or "<", which must show as they are.
  GtkWidget* box = gtk_message_dialog_new(owner, GTK_DIALOG_MODAL, GTK_MESSAGE_OTHER,
                                          GTK_BUTTONS_OK, "%s", text.c_str());
  if (!reason.empty()) {
    // The system's words come in the locale's encoding; GTK shows UTF-8 only.
    gchar* valid = g_utf8_make_valid(reason.c_str(), static_cast<gssize>(reason.size()));
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(box), "%s", valid);
    g_free(valid);
  }
  gtk_window_set_title(GTK_WINDOW(box), caption.c_str());
  // Any way out (OK, Enter, Escape, the close box) dismisses it, as a message box's OK does.
  gtk_dialog_run(GTK_DIALOG(box));
  gtk_widget_destroy(box);
}
