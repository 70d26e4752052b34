// Reads csv2avi.exe's running window as another program on the same desktop sees it, and
// prints what the window tests compare, one fact a line, texts in UTF-8 with line breaks as
// "\n":
//   window class=VANTRELO001 style=0x10CA0000 outer=400x247 client=394x218 dpi=96
//   control class=msctls_progress32 text="" style=0x50000001 rect=10,40,370,10 id=0
//   progress range=0-100 step=1 position=37
//   font face="Tahoma" height=-11     (the font each control draws with, once a control)
//   message_font face="Tahoma" height=-11   (the system's message font at the window's DPI)
//   caption_ink shown=158,4,55,11 message_font=158,4,55,11
//     (the box of the caption's glyphs on the screen, and where the message font puts them)
// Lengths are physical pixels: the probe is aware of every monitor's DPI.
// Usage: window_probe [--dpi-changed DPI] [SECONDS]   waits up to SECONDS (default 60) for
// the window. Exits 0, or 1 when no window came.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

template <typename F>
F user32Function(const char* name) {
  return reinterpret_cast<F>(
      reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

// Without this the system would hand an unaware probe lengths scaled to 96 dpi.
void beAwareOfDpi() {
  using SetContext = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
  if (auto set = user32Function<SetContext>("SetProcessDpiAwarenessContext"))
    if (set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) return;
  SetProcessDPIAware();
}

std::string utf8(const std::wstring& text) {
  std::string out;
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                       nullptr, nullptr);
  out.resize(size);
  WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), size, nullptr,
                      nullptr);
  std::string escaped;
  for (char c : out) {
    if (c == '\n') escaped += "\\n";
    else if (c == '\r') escaped += "\\r";
    else escaped += c;
  }
  return escaped;
}

std::wstring windowText(HWND window) {
  std::wstring text(std::size_t(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
  const LRESULT length =
      SendMessageW(window, WM_GETTEXT, WPARAM(text.size()), reinterpret_cast<LPARAM>(text.data()));
  text.resize(std::size_t(length));
  return text;
}

std::wstring className(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

UINT dpiOf(HWND window) {
  if (auto get = user32Function<UINT(WINAPI*)(HWND)>("GetDpiForWindow"))
    if (UINT dpi = get(window)) return dpi;
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return UINT(dpi);
}

void printFont(const char* what, const LOGFONTW& font) {
  std::printf("%s face=\"%s\" height=%ld\n", what, utf8(font.lfFaceName).c_str(), font.lfHeight);
}

// The control's font as WM_GETFONT names it, where the system answers another process (Wine
// 8 answers null) and lets it read the font; the caption's ink says more (caption_ink).
void printControlFont(HWND control) {
  const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  LOGFONTW logFont{};
  if (!font) std::printf("font unknown: WM_GETFONT answered none\n");
  else if (!GetObjectW(font, sizeof(logFont), &logFont)) std::printf("font unreadable\n");
  else printFont("font", logFont);
}

// The system's message font at `dpi`, as the system reports it to this program.
LOGFONTW messageLogFont(UINT dpi) {
  using ForDpi = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  if (auto forDpi = user32Function<ForDpi>("SystemParametersInfoForDpi"))
    forDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi);
  else
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  return metrics.lfMessageFont;
}

HFONT messageFont(UINT dpi) {
  const LOGFONTW font = messageLogFont(dpi);
  return CreateFontIndirectW(&font);
}

// The box around every pixel of the picture that differs from its top-left one (the
// background), as left,top,width,height; "none" when all are alike.
struct Ink {
  int left = 0, top = 0, right = -1, bottom = -1;
};

Ink inkOf(const DWORD* pixels, int width, int height) {
  Ink ink{width, height, -1, -1};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if ((pixels[y * width + x] & 0xFFFFFF) != (pixels[0] & 0xFFFFFF)) {
        ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
      }
  return ink;
}

std::string inkText(const Ink& ink) {
  if (ink.right < 0) return "none";
  return std::to_string(ink.left) + "," + std::to_string(ink.top) + "," +
         std::to_string(ink.right - ink.left + 1) + "," + std::to_string(ink.bottom - ink.top + 1);
}

// A 32-bit picture of width × height in a memory DC, drawn into by `draw`; its ink.
template <typename Draw>
Ink inkDrawn(int width, int height, Draw draw) {
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  const HDC dc = CreateCompatibleDC(nullptr);
  const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  draw(dc);
  GdiFlush();
  const Ink ink = inkOf(static_cast<const DWORD*>(bits), width, height);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return ink;
}

// The caption label's text as the screen shows it, and as the system's message font at the
// window's DPI draws it in a label of that size (centred, broken at words, as a centred
// label draws): the same ink where the label uses that font.
// The window draws a change when its messages let it, and Wine hands the drawing to the X
// screen a little later still: what differs is read again for up to ten seconds.
void printCaptionInk(HWND control, UINT dpi) {
  RECT r{};
  GetWindowRect(control, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  const auto shownInk = [&] {
    const HDC screen = GetDC(nullptr);
    const Ink ink = inkDrawn(width, height, [&](HDC dc) {
      BitBlt(dc, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    });
    ReleaseDC(nullptr, screen);
    return inkText(ink);
  };
  const HFONT font = messageFont(dpi);
  const std::wstring text = windowText(control);
  const Ink expected = inkDrawn(width, height, [&](HDC dc) {
    RECT box{0, 0, width, height};
    FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
    SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    DrawTextW(dc, text.c_str(), int(text.size()), &box, DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS);
  });
  DeleteObject(font);
  std::string shown = shownInk();
  for (int i = 0; i < 100 && shown != inkText(expected); ++i) {
    Sleep(100);
    shown = shownInk();
  }
  std::printf("caption_ink shown=%s message_font=%s\n", shown.c_str(),
              inkText(expected).c_str());
}

void printControl(HWND parent, HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
  std::printf("control class=%s text=\"%s\" style=0x%08lX rect=%ld,%ld,%ld,%ld id=%ld\n",
              utf8(className(control)).c_str(), utf8(windowText(control)).c_str(),
              static_cast<unsigned long>(GetWindowLongW(control, GWL_STYLE)), r.left, r.top,
              r.right - r.left, r.bottom - r.top, static_cast<long>(GetDlgCtrlID(control)));
  printControlFont(control);
  if (className(control) != PROGRESS_CLASSW) return;
  // PBM_GETRANGE with a null record returns one end: another process's record would not
  // reach the bar.
  std::printf("progress range=%ld-%ld step=%ld position=%ld\n",
              long(SendMessageW(control, PBM_GETRANGE, TRUE, 0)),
              long(SendMessageW(control, PBM_GETRANGE, FALSE, 0)),
              long(SendMessageW(control, PBM_GETSTEP, 0, 0)),
              long(SendMessageW(control, PBM_GETPOS, 0, 0)));
}

void printWindow(HWND window, UINT dpi) {
  RECT outer{}, client{};
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  std::printf("window class=%s style=0x%08lX outer=%ldx%ld client=%ldx%ld dpi=%u\n",
              utf8(className(window)).c_str(),
              static_cast<unsigned long>(GetWindowLongW(window, GWL_STYLE)),
              outer.right - outer.left, outer.bottom - outer.top, client.right, client.bottom,
              dpi);
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    printControl(window, child);
  printFont("message_font", messageLogFont(dpi));
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (_wcsicmp(className(child).c_str(), L"Static") == 0 &&
        (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_CENTER)
      printCaptionInk(child, dpi);
}

// Tells the window what Windows tells it when it reaches a monitor of `dpi`: WM_DPICHANGED
// with the suggested rectangle (where it is, the 96-dpi outer size scaled). The rectangle is
// placed in the window's process, where the message's pointer is read.
bool sendDpiChanged(HWND window, UINT dpi) {
  RECT suggested{};
  GetWindowRect(window, &suggested);
  suggested.right = suggested.left + MulDiv(400, int(dpi), 96);
  suggested.bottom = suggested.top + MulDiv(247, int(dpi), 96);
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  const HANDLE process =
      OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, processId);
  if (!process) return false;
  void* remote = VirtualAllocEx(process, nullptr, sizeof(suggested), MEM_COMMIT, PAGE_READWRITE);
  const bool sent = remote &&
                    WriteProcessMemory(process, remote, &suggested, sizeof(suggested), nullptr);
  if (sent)
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(remote));
  if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  CloseHandle(process);
  return sent;
}

HWND waitForWindow(int seconds) {
  for (int i = 0; i <= seconds * 10; ++i) {
    if (HWND window = FindWindowW(L"VANTRELO001", nullptr)) return window;
    Sleep(100);
  }
  return nullptr;
}

}  // namespace

// window_probe [--dpi-changed DPI] [SECONDS]: with --dpi-changed, the window is first told
// that it has reached a monitor of DPI, and the report expects that DPI.
int wmain(int argc, wchar_t** argv) {
  beAwareOfDpi();
  int next = 1;
  UINT changedDpi = 0;
  if (argc > 2 && std::wstring(argv[1]) == L"--dpi-changed") {
    changedDpi = UINT(_wtoi(argv[2]));
    next = 3;
  }
  const int seconds = argc > next ? _wtoi(argv[next]) : 60;
  const HWND window = waitForWindow(seconds);
  if (!window) {
    std::fprintf(stderr, "window_probe: no window of class VANTRELO001 within %d s\n", seconds);
    return 1;
  }
  if (changedDpi && !sendDpiChanged(window, changedDpi)) {
    std::fprintf(stderr, "window_probe: cannot hand the window its new rectangle\n");
    return 1;
  }
  printWindow(window, changedDpi ? changedDpi : dpiOf(window));
  return 0;
}
