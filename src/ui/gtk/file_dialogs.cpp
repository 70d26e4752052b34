#include "ui/gtk/file_dialogs.h"

#include <memory>
#include <string>

#include "base/utf16_text.h"
#include "ui/window/proposed_name.h"
#include "ui/gtk/default_extension.h"
#include "ui/window/window_texts.h"

namespace fs = std::filesystem;

namespace {

struct GFreeText {
  void operator()(gchar* text) const { g_free(text); }
};
using GText = std::unique_ptr<gchar, GFreeText>;

// A file dialog modal to `owner`, for local files, offering the one filter, in `folder` when
// one is given. The portal's dialog where the desktop has one, else GTK's own.
class NativeDialog {
 public:
  NativeDialog(GtkWindow* owner, std::u16string_view title, GtkFileChooserAction action,
               const window_text::FileFilter& fileFilter, const fs::path& folder)
      : dialog_(gtk_file_chooser_native_new(wstringToString(title).c_str(), owner, action,
                                            nullptr, nullptr)) {
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog_), TRUE);
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, wstringToString(fileFilter.name).c_str());
    gtk_file_filter_add_pattern(filter, wstringToString(fileFilter.pattern).c_str());
    gtk_file_chooser_add_filter(chooser(), filter);  // takes the floating reference
    gtk_file_chooser_set_local_only(chooser(), TRUE);
    if (!folder.empty()) gtk_file_chooser_set_current_folder(chooser(), folder.c_str());
  }
  ~NativeDialog() { g_object_unref(dialog_); }
  NativeDialog(const NativeDialog&) = delete;
  NativeDialog& operator=(const NativeDialog&) = delete;

  GtkFileChooser* chooser() const { return GTK_FILE_CHOOSER(dialog_); }
  GtkNativeDialog* native() const { return GTK_NATIVE_DIALOG(dialog_); }

 private:
  GtkFileChooserNative* dialog_;
};

// Runs the dialog and, when the user accepted, gives the chosen file's path.
bool runForPath(const NativeDialog& dialog, fs::path* chosen) {
  if (gtk_native_dialog_run(dialog.native()) != GTK_RESPONSE_ACCEPT)
    return false;
  const GText name(gtk_file_chooser_get_filename(dialog.chooser()));
  if (!name) return false;  // not a local file: nothing the run could open
  *chosen = fs::path(name.get());
  return true;
}

// The output name the dialog proposes: the input's name up to its first dot, then the
// default extension.
std::string proposedName(const fs::path& input) {
  const GText display(g_filename_display_name(input.filename().c_str()));
  return wstringToString(
      proposedOutputName(stringToWstring(display.get()), window_text::kDefaultExtension));
}

// Asks whether the file that the default extension made the name of may be replaced, as the
// save dialog asks about a name typed in full: in GTK's words (so in the dialog's language),
// untitled, Replace the default answer.
bool confirmReplace(GtkWindow* owner, const fs::path& path) {
  const GText name(g_filename_display_basename(path.c_str()));
  const GText folder(g_filename_display_name(path.parent_path().filename().c_str()));
  GtkWidget* box = gtk_message_dialog_new(
      owner, GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE,
      g_dgettext("gtk30", "A file named “%s” already exists.  Do you want to replace it?"),
      name.get());
  gtk_message_dialog_format_secondary_text(
      GTK_MESSAGE_DIALOG(box),
      g_dgettext("gtk30", "The file already exists in “%s”.  Replacing it will overwrite its contents."),
      folder.get());
  gtk_dialog_add_button(GTK_DIALOG(box), g_dgettext("gtk30", "_Cancel"), GTK_RESPONSE_CANCEL);
  gtk_dialog_add_button(GTK_DIALOG(box), g_dgettext("gtk30", "_Replace"), GTK_RESPONSE_ACCEPT);
  gtk_dialog_set_default_response(GTK_DIALOG(box), GTK_RESPONSE_ACCEPT);
  const bool replace = gtk_dialog_run(GTK_DIALOG(box)) == GTK_RESPONSE_ACCEPT;
  gtk_widget_destroy(box);
  return replace;
}

void tellFileNotFound(GtkWindow* owner, const fs::path& path) {
  const GText name(g_filename_display_name(path.c_str()));
  GtkWidget* box = gtk_message_dialog_new(owner, GTK_DIALOG_MODAL, GTK_MESSAGE_WARNING,
                                          GTK_BUTTONS_OK, "%s", name.get());
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(box), "%s",
                                           wstringToString(window_text::kFileNotFound).c_str());
  gtk_dialog_run(GTK_DIALOG(box));
  gtk_widget_destroy(box);
}

}  // namespace

bool chooseInputFile(GtkWindow* owner, fs::path* input) {
  fs::path folder;
  for (;;) {
    const NativeDialog dialog(owner, window_text::kOpenTitle, GTK_FILE_CHOOSER_ACTION_OPEN,
                              window_text::kOpenFilter, folder);
    if (!runForPath(dialog, input)) return false;
    // GTK's open dialog takes a typed name of no file; only an existing one will do.
    std::error_code ec;
    if (fs::exists(*input, ec)) return true;
    tellFileNotFound(owner, *input);
    folder = input->parent_path();
  }
}

bool chooseOutputFile(GtkWindow* owner, const fs::path& input, fs::path* output) {
  std::string name = proposedName(input);
  fs::path folder = input.parent_path();
  for (;;) {
    const NativeDialog dialog(owner, window_text::kSaveTitle, GTK_FILE_CHOOSER_ACTION_SAVE,
                              window_text::kSaveFilter, folder);
    gtk_file_chooser_set_do_overwrite_confirmation(dialog.chooser(), TRUE);
    gtk_file_chooser_set_current_name(dialog.chooser(), name.c_str());
    fs::path typed;
    if (!runForPath(dialog, &typed)) return false;
    *output = withDefaultExtension(typed, wstringToString(window_text::kDefaultExtension));
    // The dialog asked about the name as typed; a name the extension made is asked here.
    std::error_code ec;
    if (*output == typed || !fs::exists(*output, ec) || confirmReplace(owner, *output))
      return true;
    // Not replaced: back to the dialog, with the name it would have replaced.
    const GText display(g_filename_display_basename(output->c_str()));
    name = display.get();
    folder = output->parent_path();
  }
}
