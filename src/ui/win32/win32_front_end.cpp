#include "ui/win32/win32_front_end.h"

#include <cstdio>
#include <string>

#include "ui/win32/clsDialogInOutFile.h"
#include "ui/win32/dialog_texts.h"
#include "ui/win32/message_body.h"
#include "ui/win32/wide_text.h"
#include "ui/window/window_texts.h"

namespace {

// The common dialogs' error codes have no system text; the code is what a user can report.
std::string dialogErrorText(DWORD code) {
  char text[64];
  std::snprintf(text, sizeof text, "common dialog error 0x%04lX", static_cast<unsigned long>(code));
  return text;
}

}  // namespace

Win32FrontEnd::Win32FrontEnd(HWND owner) : owner_(owner), texts_(dialogTexts()) {}

bool Win32FrontEnd::chooseBoth(std::filesystem::path& input, std::filesystem::path& output) {
  DialogInOutFile dialog = dialogs();
  if (!confirmed(dialog, dialog.show())) return false;
  input = dialog.getReadFile();
  output = dialog.getWriteFile();
  return true;
}

bool Win32FrontEnd::chooseOutput(const std::filesystem::path& input,
                                 std::filesystem::path& output) {
  DialogInOutFile dialog = dialogs();
  if (!confirmed(dialog, dialog.showSave(input.wstring()))) return false;
  output = dialog.getWriteFile();
  return true;
}

DialogInOutFile Win32FrontEnd::dialogs() const {
  return DialogInOutFile(owner_, texts_.openTitle.c_str(), texts_.openFilter.c_str(),
                         texts_.saveTitle.c_str(), texts_.saveFilter.c_str(),
                         texts_.defaultExtension.c_str());
}

// A cancel ends the run quietly; a dialog that could not do its work says why.
bool Win32FrontEnd::confirmed(const DialogInOutFile& dialog, bool shown) {
  if (!shown && dialog.getDialogError() != 0)
    showMessage(window_text::kCannotChooseFile, window_text::kCaptionError,
                dialogErrorText(dialog.getDialogError()));
  return shown;
}

void Win32FrontEnd::report(const RunOutcome& outcome) {
  const std::optional<WindowMessage> message = runMessage(outcome);
  if (message) showMessage(message->text, message->caption, outcome.reason);
}

// A message box that cannot be shown leaves nothing else to tell the user with.
void Win32FrontEnd::showMessage(std::u16string_view text, std::u16string_view caption,
                                std::string_view reason) {
  const std::wstring body = messageBody(text, reason);
  const std::wstring title = toWide(caption);
  MessageBoxW(owner_, body.c_str(), title.c_str(), MB_OK);
}
