#pragma once

// The main window's outer size (caption and borders included) in pixels at 96 dpi; other
// screens get it scaled (atDpi).
inline constexpr int kMainWindowWidth = 400;
inline constexpr int kMainWindowHeight = 247;
