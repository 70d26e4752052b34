#pragma once
#include <windows.h>

// The window's layout is drawn at 96 dots per inch (100 %); on other screens every length
// is scaled by dpi / 96.
inline constexpr UINT kLayoutDpi = 96;

// A length of the 96-dpi layout at `dpi`, rounded as the system scales.
inline int atDpi(int pixels, UINT dpi) { return MulDiv(pixels, int(dpi), int(kLayoutDpi)); }

// The system's DPI: that of the primary monitor when the program started. Windows before
// 10 (1607) lack GetDpiForSystem; the screen's logical pixels per inch say the same there.
UINT systemDpi();

// The DPI the window is shown at: its monitor's under per-monitor awareness, else the
// system's.
UINT windowDpi(HWND window);
