/*
 * Handles start null, which is how a worker polling hWnd sees that none is stored yet.
 */
#include "ui/win32/window_globals.h"

std::atomic<HWND> hWnd{nullptr};
HWND hProgress = nullptr;
HWND hButton = nullptr;
HWND hText = nullptr;
HWND hInfomation = nullptr;
HANDLE hTread = nullptr;

RunState runState;
std::vector<std::filesystem::path> handedOverInputs;

std::string windowCreateError;
