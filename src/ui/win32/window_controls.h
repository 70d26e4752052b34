#pragma once
#include <windows.h>

#include <string>

// The Stop button's control identifier, as WM_COMMAND reports it.
inline constexpr int kStopButtonId = 1;

// Creates the main window's four controls (progress bar, caption label, information label,
// Stop button) in that order, laid out at `dpi` with the system's message font, and stores
// their handles in the globals. The progress bar runs from 0 to 100. False, with the control
// and the system's words, when one cannot be made.
bool createControls(HWND window, UINT dpi, std::string* err);

// Moves and sizes the controls for `dpi` and gives them the message font at that DPI, as
// when the window reaches a monitor of another DPI.
void layOutControls(UINT dpi);

// Frees the controls' font; called once the window is no longer drawn.
void releaseControlFont();
