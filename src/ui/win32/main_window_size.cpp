#include "ui/win32/main_window_size.h"

#include "ui/win32/user32_function.h"
#include "ui/win32/window_dpi.h"

namespace {

using AdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

// The frame's width and height around a client area at `dpi`; false where the system cannot
// say it for a DPI (before Windows 10, version 1607).
bool frameAt(UINT dpi, SIZE* frame) {
  static const auto adjust = user32Function<AdjustForDpi>("AdjustWindowRectExForDpi");
  RECT rect{0, 0, 0, 0};
  if (!adjust || !adjust(&rect, kMainWindowStyle, FALSE, 0, dpi)) return false;
  *frame = {rect.right - rect.left, rect.bottom - rect.top};
  return true;
}

}  // namespace

// Windows scales the frame with the DPI, so the outer size is the 96-dpi one scaled, give or
// take a pixel of rounding; Wine keeps its frame, and only the client area scales exactly.
SIZE mainWindowSize(UINT dpi) {
  SIZE frame96, frame;
  if (!frameAt(kLayoutDpi, &frame96) || !frameAt(dpi, &frame))
    return {atDpi(kMainWindowWidth, dpi), atDpi(kMainWindowHeight, dpi)};
  return {atDpi(kMainWindowWidth - frame96.cx, dpi) + frame.cx,
          atDpi(kMainWindowHeight - frame96.cy, dpi) + frame.cy};
}
