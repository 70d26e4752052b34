#include "ui/win32/message_font.h"

#include "ui/win32/user32_function.h"
#include "ui/win32/window_dpi.h"

namespace {

// The metrics at `dpi`: asked for at that DPI from Windows 10 (1607) on; before, they come
// at the system's DPI and the font's height is scaled from there.
bool messageFontAt(UINT dpi, LOGFONTW* font) {
  static const auto forDpi =
      user32Function<BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT)>("SystemParametersInfoForDpi");
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  if (forDpi) {
    if (!forDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi)) return false;
  } else {
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
      return false;
    metrics.lfMessageFont.lfHeight =
        MulDiv(metrics.lfMessageFont.lfHeight, int(dpi), int(systemDpi()));
  }
  *font = metrics.lfMessageFont;
  return true;
}

}  // namespace

HFONT createMessageFont(UINT dpi) {
  LOGFONTW font;
  return messageFontAt(dpi, &font) ? CreateFontIndirectW(&font) : nullptr;
}
