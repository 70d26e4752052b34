#include "ui/win32/window_program.h"

#include <commctrl.h>

#include <string>

#include "base/win32_error_text.h"
#include "ui/win32/WindowProc.h"
#include "ui/win32/main_window_size.h"
#include "ui/win32/message_body.h"
#include "ui/win32/wide_text.h"
#include "ui/win32/window_controls.h"
#include "ui/win32/window_dpi.h"
#include "ui/win32/window_globals.h"
#include "ui/window/window_texts.h"

namespace {

// The progress bar's class must exist before WM_CREATE makes the bar.
bool initProgressBarClass(std::string* err) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_PROGRESS_CLASS};
  if (InitCommonControlsEx(&controls)) return true;
  *err = "cannot load the progress bar of the common controls";
  return false;
}

bool registerWindowClass(HINSTANCE instance, std::string* err) {
  const std::wstring className = toWide(window_text::kClassName);
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = className.c_str();
  // The face colour of dialogs behind the controls: without a brush nothing paints the
  // client area, which then shows black or whatever was on the screen before.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  if (RegisterClassW(&windowClass)) return true;
  *err = "cannot register the window class: " + win32ErrorText(GetLastError());
  return false;
}

// Its size is scaled to the system's DPI; WM_CREATE corrects it where the window's monitor
// has another.
bool createMainWindow(HINSTANCE instance, std::string* err) {
  const SIZE size = mainWindowSize(systemDpi());
  hWnd = CreateWindowExW(0, toWide(window_text::kClassName).c_str(),
                         toWide(window_text::kTitle).c_str(), kMainWindowStyle, CW_USEDEFAULT,
                         CW_USEDEFAULT, size.cx, size.cy, nullptr, nullptr, instance, nullptr);
  if (hWnd) return true;
  // A failed WM_CREATE has left its own reason; otherwise the system's words say why.
  *err = windowCreateError.empty() ? "cannot create the main window: " +
                                         win32ErrorText(GetLastError())
                                   : windowCreateError;
  // A window that fails in WM_CREATE is destroyed, and WM_DESTROY posts the quit message,
  // which would close the message box that tells why at once.
  MSG quit;
  PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  return false;
}

}  // namespace

int runWindow(HINSTANCE instance, const std::vector<std::filesystem::path>& inputs) {
  handedOverInputs = inputs;
  std::string err;
  if (!initProgressBarClass(&err) || !registerWindowClass(instance, &err) ||
      !createMainWindow(instance, &err)) {
    const std::wstring body = messageBody(window_text::kCannotStart, err);
    MessageBoxW(nullptr, body.c_str(), toWide(window_text::kCaptionError).c_str(), MB_OK);
    return 1;
  }
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  WaitForSingleObject(hTread, INFINITE);
  CloseHandle(hTread);
  releaseControlFont();
  return 0;
}
