#include "ui/win32/clsDialogInOutFile.h"

#include <algorithm>
#include <string>

#include "ui/window/proposed_name.h"
#include "ui/win32/wide_text.h"

DialogInOutFile::DialogInOutFile(HWND owner, const wchar_t* openTitle,
                                 const wchar_t* openFilter, const wchar_t* saveTitle,
                                 const wchar_t* saveFilter, const wchar_t* defaultExtension,
                                 FileDialogCalls calls)
    : readFile{}, readFileTitle{}, writeFile{}, ofnRead{}, ofnWrite{}, calls(calls) {
  ofnRead.lStructSize = sizeof(ofnRead);
  ofnRead.hwndOwner = owner;
  ofnRead.lpstrFilter = openFilter;
  ofnRead.lpstrFile = readFile;
  ofnRead.nMaxFile = kPathUnits;
  ofnRead.lpstrFileTitle = readFileTitle;
  ofnRead.nMaxFileTitle = MAX_PATH;
  ofnRead.lpstrTitle = openTitle;
  ofnRead.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;

  ofnWrite.lStructSize = sizeof(ofnWrite);
  ofnWrite.hwndOwner = owner;
  ofnWrite.lpstrFilter = saveFilter;
  ofnWrite.lpstrFile = writeFile;
  ofnWrite.nMaxFile = kPathUnits;
  ofnWrite.lpstrTitle = saveTitle;
  ofnWrite.Flags = OFN_OVERWRITEPROMPT;
  ofnWrite.lpstrDefExt = defaultExtension;
}

bool DialogInOutFile::show() {
  if (!ran(calls.open, ofnRead)) return false;
  proposeOutputName(readFileTitle);
  return ran(calls.save, ofnWrite);
}

bool DialogInOutFile::showSave(std::wstring_view input) {
  const std::size_t separator = input.find_last_of(L"\\/");
  const std::wstring_view name =
      separator == std::wstring_view::npos ? input : input.substr(separator + 1);
  // The folder with its separator, so that a drive's root stays the root (C:\ and not C:).
  initialFolder = separator == std::wstring_view::npos
                      ? std::wstring()
                      : std::wstring(input.substr(0, separator + 1));
  // A folder past the path limit is more than the common dialog takes (Wine's crashes on it,
  // also on its short form): the dialog then opens where it would without one.
  const bool fits = !initialFolder.empty() && initialFolder.size() < MAX_PATH;
  ofnWrite.lpstrInitialDir = fits ? initialFolder.c_str() : nullptr;
  proposeOutputName(name);
  return ran(calls.save, ofnWrite);
}

// A dialog that returns zero was cancelled (no error) or failed (an error code).
bool DialogInOutFile::ran(BOOL(WINAPI* dialog)(LPOPENFILENAMEW), OPENFILENAMEW& record) {
  if (dialog(&record)) return true;
  dialogError = calls.lastError();
  return false;
}

// The save dialog's name field: the input's name, its extension replaced, without folder.
void DialogInOutFile::proposeOutputName(std::wstring_view inputName) {
  const std::wstring name =
      toWide(proposedOutputName(fromWide(inputName), fromWide(ofnWrite.lpstrDefExt)));
  const std::size_t length = std::min<std::size_t>(name.size(), kPathUnits - 1);
  std::copy_n(name.begin(), length, writeFile);
  writeFile[length] = L'\0';
}
