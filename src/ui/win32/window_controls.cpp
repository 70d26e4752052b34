#include "ui/win32/window_controls.h"

#include <commctrl.h>

#include "base/win32_error_text.h"
#include "ui/win32/message_font.h"
#include "ui/win32/wide_text.h"
#include "ui/win32/window_dpi.h"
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

// Position and size in pixels of the main window's client area at 96 dpi.
const ControlRecord kProgressBar{"progress bar", PROGRESS_CLASSW, {},
                                 WS_CHILD | WS_VISIBLE | PBS_SMOOTH, 10, 40, 370, 10, 0};
const ControlRecord kCaption{"caption label", L"STATIC", window_text::kConverting,
                             WS_CHILD | WS_VISIBLE | SS_CENTER, 10, 10, 370, 20, 0};
const ControlRecord kInformation{"information label", L"STATIC", {}, WS_CHILD | WS_VISIBLE,
                                 10, 60, 370, 100, 0};
const ControlRecord kStopButton{"Stop button", L"BUTTON", window_text::kStop,
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                                320, 175, 60, 30, kStopButtonId};

// The controls' font, made for the window's DPI; the UI thread's alone.
HFONT controlFont = nullptr;

bool create(HWND parent, const ControlRecord& c, UINT dpi, HWND* control, std::string* err) {
  *control = CreateWindowExW(0, c.className, toWide(c.text).c_str(), c.style, atDpi(c.x, dpi),
                             atDpi(c.y, dpi), atDpi(c.width, dpi), atDpi(c.height, dpi),
                             parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)),
                             nullptr, nullptr);
  if (*control) return true;
  *err = std::string("cannot create the ") + c.name + ": " + win32ErrorText(GetLastError());
  return false;
}

void place(HWND control, const ControlRecord& c, UINT dpi) {
  SetWindowPos(control, nullptr, atDpi(c.x, dpi), atDpi(c.y, dpi), atDpi(c.width, dpi),
               atDpi(c.height, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
}

// The controls take the new font before the old one is freed, so none is ever drawn with a
// font that is gone. Without a font (no metrics) they keep the one they have.
void setFont(UINT dpi) {
  const HFONT font = createMessageFont(dpi);
  if (!font) return;
  for (HWND control : {hProgress, hText, hInfomation, hButton})
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  if (controlFont) DeleteObject(controlFont);
  controlFont = font;
}

}  // namespace

bool createControls(HWND window, UINT dpi, std::string* err) {
  if (!create(window, kProgressBar, dpi, &hProgress, err)) return false;
  SendMessageW(hProgress, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
  SendMessageW(hProgress, PBM_SETSTEP, 1, 0);
  if (!create(window, kCaption, dpi, &hText, err) ||
      !create(window, kInformation, dpi, &hInfomation, err) ||
      !create(window, kStopButton, dpi, &hButton, err))
    return false;
  setFont(dpi);
  return true;
}

void layOutControls(UINT dpi) {
  place(hProgress, kProgressBar, dpi);
  place(hText, kCaption, dpi);
  place(hInfomation, kInformation, dpi);
  place(hButton, kStopButton, dpi);
  setFont(dpi);
}

void releaseControlFont() {
  if (controlFont) DeleteObject(controlFont);
  controlFont = nullptr;
}
