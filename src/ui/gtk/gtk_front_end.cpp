#include "ui/gtk/gtk_front_end.h"

#include <string>

#include "base/utf16_text.h"
#include "ui/gtk/file_dialogs.h"
#include "ui/gtk/main_thread_call.h"
#include "ui/gtk/message_box.h"

GtkFrontEnd::GtkFrontEnd(GtkWindow* owner) : owner_(owner) {}

bool GtkFrontEnd::chooseFiles(std::filesystem::path& input, std::filesystem::path& output) {
  bool chosen = false;
  callOnMainThread([&] {
    chosen = chooseInputFile(owner_, &input) && chooseOutputFile(owner_, input, &output);
  });
  return chosen;
}

void GtkFrontEnd::showMessage(std::u16string_view text, std::u16string_view caption,
                              std::string_view reason) {
  const std::string utf8Text = wstringToString(text);
  const std::string utf8Caption = wstringToString(caption);
  const std::string utf8Reason(reason);
  callOnMainThread(
      [&] { showMessageBox(owner_, utf8Text, utf8Caption, utf8Reason); });
}
