#pragma once
#include <windows.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "convert/run_state.h"

// The state the window program's two threads share. The UI thread writes the handles while
// the main window is created; the worker reads hWnd, which is atomic because the worker
// polls it before the UI thread has stored it.
extern std::atomic<HWND> hWnd;
extern HWND hProgress;
extern HWND hButton;
extern HWND hText;
extern HWND hInfomation;
extern HANDLE hTread;

// Progress, Stop and the header echo of the conversion run, shared with the worker.
extern RunState runState;
// The chart data files handed over by the desktop, converted in turn; empty: one run asks for
// both files. Set before the main window is created, read by the worker.
extern std::vector<std::filesystem::path> handedOverInputs;

// Why the main window could not be created (UI thread only): WM_CREATE fails with -1 and
// the caller reads the reason here.
extern std::string windowCreateError;
