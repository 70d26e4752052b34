#include "ui/win32/MyThreadFunction.h"

#include "convert/csv2avi.h"
#include "render/platform_frame_surface.h"
#include "ui/win32/win32_front_end.h"
#include "ui/win32/window_globals.h"
#include "ui/window/files_in_turn.h"

DWORD WINAPI MyThreadFunction(LPVOID) {
  // The worker starts inside WM_CREATE, before CreateWindowExW has returned the handle.
  while (!IsWindow(hWnd)) Sleep(10);
  Win32FrontEnd ui(hWnd);
  convertInTurn(ui, runState, handedOverInputs, [](FrontEnd& front, RunState& state) {
    return csv2avi(front, state, createPlatformFrameSurface);
  });
  SendMessageW(hWnd, WM_DESTROY, 0, 0);
  return 0;
}
