#pragma once
#include <windows.h>

#include "convert/front_end.h"

// Answers the run from the window program: the files through the pair of common dialogs,
// the messages as message boxes with one OK button. Everything it shows is modal to `owner`,
// the main window, so Stop cannot be pressed meanwhile. Runs on the worker thread.
class Win32FrontEnd : public FrontEnd {
 public:
  explicit Win32FrontEnd(HWND owner);

  bool chooseFiles(std::filesystem::path& input, std::filesystem::path& output) override;
  void showMessage(std::u16string_view text, std::u16string_view caption,
                   std::string_view reason) override;

 private:
  HWND owner_;
};
