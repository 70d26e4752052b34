#pragma once
#include <windows.h>

// Caption, system menu and minimise box: no maximise box, no sizing border.
inline constexpr DWORD kMainWindowStyle = WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// The main window's outer size (caption and borders included) in pixels at 96 dpi.
inline constexpr int kMainWindowWidth = 400;
inline constexpr int kMainWindowHeight = 247;

// The outer size at `dpi`: the client area of the 96-dpi window scaled, so that the controls
// keep their proportions, inside the frame the system draws at that DPI.
SIZE mainWindowSize(UINT dpi);
