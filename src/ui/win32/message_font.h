#pragma once
#include <windows.h>

// The font the system gives message boxes and dialogs, at `dpi`: a face that shows the
// controls' Japanese texts wherever the system's own dialogs do. Null when the system gives
// no metrics or the font cannot be made; the caller owns it (DeleteObject).
HFONT createMessageFont(UINT dpi);
