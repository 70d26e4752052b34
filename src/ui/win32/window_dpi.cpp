/*
 * Finds a DPI by falling back step by step: the window's, the system's, the screen's, then 96. The
 * result is therefore never zero, and callers can divide by it.
 */
#include "ui/win32/window_dpi.h"

#include "ui/win32/user32_function.h"

namespace {

UINT screenDpi() {
  const HDC screen = GetDC(nullptr);
  if (!screen) return kLayoutDpi;
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? UINT(dpi) : kLayoutDpi;
}

}  // namespace

UINT systemDpi() {
  static const auto getDpiForSystem = user32Function<UINT(WINAPI*)()>("GetDpiForSystem");
  const UINT dpi = getDpiForSystem ? getDpiForSystem() : 0;
  return dpi ? dpi : screenDpi();
}

UINT windowDpi(HWND window) {
  static const auto getDpiForWindow = user32Function<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
  // Zero stands both for a missing function and for a handle that is no window.
  const UINT dpi = getDpiForWindow ? getDpiForWindow(window) : 0;
  return dpi ? dpi : systemDpi();
}
