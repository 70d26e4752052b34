#pragma once
#include <windows.h>

#include <string_view>

#include "ui/win32/dialog_texts.h"
#include "ui/window/window_front_end.h"

class DialogInOutFile;

// Answers the run from the window program: the files through the pair of common dialogs (the
// save dialog alone for a file handed over), how the run ended as a message box with one OK
// button, worded from the window's table. Everything it shows is modal to `owner`, the main
// window, so Stop cannot be pressed meanwhile. Runs on the worker thread.
class Win32FrontEnd : public WindowFrontEnd {
 public:
  explicit Win32FrontEnd(HWND owner);

  void report(const RunOutcome& outcome) override;

 protected:
  bool chooseBoth(std::filesystem::path& input, std::filesystem::path& output) override;
  bool chooseOutput(const std::filesystem::path& input, std::filesystem::path& output) override;

 private:
  // The pair of dialogs with the window's texts, modal to the main window.
  DialogInOutFile dialogs() const;
  bool confirmed(const DialogInOutFile& dialog, bool shown);
  void showMessage(std::u16string_view text, std::u16string_view caption,
                   std::string_view reason);

  HWND owner_;
  const DialogTexts texts_;  // the dialogs point at them
};
