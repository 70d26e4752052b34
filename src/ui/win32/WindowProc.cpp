#include "ui/win32/WindowProc.h"

#include <commctrl.h>

#include "base/win32_error_text.h"
#include "ui/win32/MyThreadFunction.h"
#include "ui/win32/main_window_size.h"
#include "ui/win32/window_controls.h"
#include "ui/win32/window_dpi.h"
#include "ui/win32/window_globals.h"

namespace {

constexpr UINT_PTR kRefreshTimer = 1;
constexpr UINT kRefreshMilliseconds = 100;

// The window was made at the system's DPI; on a monitor of another it takes that one's size.
void sizeForDpi(HWND window, UINT dpi) {
  const SIZE size = mainWindowSize(dpi);
  SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The worker comes last, so that nothing is left running when an earlier step fails.
bool onCreate(HWND window) {
  const UINT dpi = windowDpi(window);
  if (dpi != systemDpi()) sizeForDpi(window, dpi);
  if (!createControls(window, dpi, &windowCreateError)) return false;
  if (!SetTimer(window, kRefreshTimer, kRefreshMilliseconds, nullptr)) {
    windowCreateError = "cannot start the refresh timer: " + win32ErrorText(GetLastError());
    return false;
  }
  hTread = CreateThread(nullptr, 0, MyThreadFunction, nullptr, 0, nullptr);
  if (hTread) return true;
  windowCreateError = "cannot start the conversion thread: " + win32ErrorText(GetLastError());
  KillTimer(window, kRefreshTimer);
  return false;
}

// Both on every tick, changed or not. The log is copied under its lock, then shown without it;
// the label shows a few lines, so more than the log's start would only be laid out unseen.
void onTimer() {
  SendMessageW(hProgress, PBM_SETPOS, static_cast<WPARAM>(runState.iProgress.load()), 0);
  const std::u16string log = runState.copyLogStart(kShownLogUnits);
  SetWindowTextW(hInfomation, reinterpret_cast<const wchar_t*>(log.c_str()));
}

// Moved to a monitor of another DPI (or the user changed it): the system suggests the
// window's new rectangle, and the controls and their font follow.
void onDpiChanged(HWND window, UINT dpi, const RECT& suggested) {
  SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  layOutControls(dpi);
}

}  // namespace

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return onCreate(window) ? 0 : -1;
    case WM_DESTROY:
      KillTimer(window, kRefreshTimer);
      PostQuitMessage(0);
      return 0;
    case WM_CLOSE:
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == kStopButtonId) runState.bAbort = 1;
      return 0;
    case WM_TIMER:
      onTimer();
      return 0;
    case WM_DPICHANGED:
      onDpiChanged(window, LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}
