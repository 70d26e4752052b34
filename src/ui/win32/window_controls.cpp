#include "ui/win32/window_controls.h"

#include <commctrl.h>

#include "base/win32_error_text.h"
#include "ui/win32/wide_text.h"
#include "ui/win32/window_globals.h"
#include "ui/window/window_texts.h"

namespace {

struct ControlRecord {
  const char* name;  // for the reason when it cannot be made
  const wchar_t* className;
  std::u16string_view text;  // empty for none
  DWORD style;
  int x, y, width, height;
  int id;
};

// Position and size in pixels of the main window's client area. No font is set: the
// controls keep the system's.
const ControlRecord kProgressBar{"progress bar", PROGRESS_CLASSW, {},
                                 WS_CHILD | WS_VISIBLE | PBS_SMOOTH, 10, 40, 370, 10, 0};
const ControlRecord kCaption{"caption label", L"STATIC", window_text::kConverting,
                             WS_CHILD | WS_VISIBLE | SS_CENTER, 10, 10, 370, 20, 0};
const ControlRecord kInformation{"information label", L"STATIC", {}, WS_CHILD | WS_VISIBLE,
                                 10, 60, 370, 100, 0};
const ControlRecord kStopButton{"Stop button", L"BUTTON", window_text::kStop,
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                                320, 175, 60, 30, kStopButtonId};

bool create(HWND parent, const ControlRecord& c, HWND* control, std::string* err) {
  *control = CreateWindowExW(0, c.className, toWide(c.text).c_str(), c.style, c.x, c.y,
                             c.width, c.height, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), nullptr,
                             nullptr);
  if (*control) return true;
  *err = std::string("cannot create the ") + c.name + ": " + win32ErrorText(GetLastError());
  return false;
}

}  // namespace

bool createControls(HWND window, std::string* err) {
  if (!create(window, kProgressBar, &hProgress, err)) return false;
  SendMessageW(hProgress, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
  SendMessageW(hProgress, PBM_SETSTEP, 1, 0);
  return create(window, kCaption, &hText, err) &&
         create(window, kInformation, &hInfomation, err) &&
         create(window, kStopButton, &hButton, err);
}
