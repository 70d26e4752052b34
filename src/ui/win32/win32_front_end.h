#pragma once
#include <windows.h>

#include <string_view>

#include "convert/front_end.h"

// Answers the run from the window program: the files through the pair of common dialogs,
// how the run ended as a message box with one OK button, worded from the window's table.
// Everything it shows is modal to `owner`, the main window, so Stop cannot be pressed
// meanwhile. Runs on the worker thread.
class Win32FrontEnd : public FrontEnd {
 public:
  explicit Win32FrontEnd(HWND owner);

  bool chooseFiles(std::filesystem::path& input, std::filesystem::path& output) override;
  void report(const RunOutcome& outcome) override;

 private:
  void showMessage(std::u16string_view text, std::u16string_view caption,
                   std::string_view reason);

  HWND owner_;
};
