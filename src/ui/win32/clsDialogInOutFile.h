#pragma once
#include <windows.h>
#include <commdlg.h>

#include <string>
#include <string_view>

// The common dialogs the pair calls; tests hand in their own to play the user.
struct FileDialogCalls {
  BOOL(WINAPI* open)(LPOPENFILENAMEW) = GetOpenFileNameW;
  BOOL(WINAPI* save)(LPOPENFILENAMEW) = GetSaveFileNameW;
  DWORD(WINAPI* lastError)() = CommDlgExtendedError;
};

// Asks for the chart data file in the open dialog, proposes the output name (the input's
// name up to its first dot, then the default extension) and asks for the video file in the
// save dialog. Both dialogs are modal to `owner`. The records point into the object's own
// buffers and at the texts passed in, which must outlive it; so it is never copied.
class DialogInOutFile {
 public:
  // Filters are pairs of zero-terminated description and pattern, ended by an empty text;
  // the default extension comes without its dot.
  DialogInOutFile(HWND owner, const wchar_t* openTitle, const wchar_t* openFilter,
                  const wchar_t* saveTitle, const wchar_t* saveFilter,
                  const wchar_t* defaultExtension, FileDialogCalls calls = {});
  DialogInOutFile(const DialogInOutFile&) = delete;
  DialogInOutFile& operator=(const DialogInOutFile&) = delete;

  // True when both dialogs were confirmed. False when either was cancelled or failed;
  // getDialogError() tells which.
  bool show();
  // For a chart data file handed over by the desktop (its full path): the save dialog alone,
  // opened in the input's folder with the name proposed for it. True when it was confirmed;
  // getWriteFile() then holds the output. The open dialog's record and buffers stay empty.
  bool showSave(std::wstring_view input);
  // The chosen paths, wide, after show() returned true. The input is opened by this path
  // itself, so every file the dialog can choose can be read.
  const wchar_t* getReadFile() const { return readFile; }
  const wchar_t* getWriteFile() const { return writeFile; }
  // 0 after a cancel; after a dialog failed, the common dialogs' error code (CDERR_*, FNERR_*).
  DWORD getDialogError() const { return dialogError; }

  // The paths' buffers, in UTF-16 units: the longest path Windows takes (32,767) and its end.
  // A file's name alone is at most 255 units, and its buffer MAX_PATH.
  static constexpr DWORD kPathUnits = 32768;

  const OPENFILENAMEW& openRecord() const { return ofnRead; }
  const OPENFILENAMEW& saveRecord() const { return ofnWrite; }

 private:
  bool ran(BOOL(WINAPI* dialog)(LPOPENFILENAMEW), OPENFILENAMEW& record);
  void proposeOutputName(std::wstring_view inputName);

  wchar_t readFile[kPathUnits];
  wchar_t readFileTitle[MAX_PATH];
  wchar_t writeFile[kPathUnits];
  OPENFILENAMEW ofnRead;
  OPENFILENAMEW ofnWrite;
  FileDialogCalls calls;
  DWORD dialogError = 0;
  std::wstring initialFolder;  // the save dialog's, for a file handed over
};
