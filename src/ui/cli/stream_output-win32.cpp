#include "ui/cli/stream_output.h"

#include <algorithm>
#include <array>
#include <cwctype>
#include <string>

// Windows names its pipes and its console with names of their own (\\.\pipe\…, CON), which
// nobody takes for a video file; opening one to ask would connect to it. Whatever the name,
// opening the output tells what it is.
bool isStreamOutput(const std::filesystem::path&) { return false; }

// The names Windows keeps for its devices in every folder, also with an extension ("NUL.avi"
// is NUL), as its documentation of file names lists them; and the device namespace \\.\.
bool isDeviceOutput(const std::filesystem::path& output) {
  const std::wstring text = output.wstring();
  if (text.starts_with(L"\\\\.\\")) return true;
  std::wstring name = output.filename().wstring();
  name = name.substr(0, name.find(L'.'));
  while (!name.empty() && (name.back() == L' ')) name.pop_back();
  std::transform(name.begin(), name.end(), name.begin(),
                 [](wchar_t c) { return wchar_t(std::towupper(c)); });
  static const std::array<const wchar_t*, 4> kNames{L"CON", L"PRN", L"AUX", L"NUL"};
  if (std::find_if(kNames.begin(), kNames.end(), [&](const wchar_t* n) { return name == n; }) !=
      kNames.end())
    return true;
  return name.size() == 4 && (name.starts_with(L"COM") || name.starts_with(L"LPT")) &&
         name[3] >= L'0' && name[3] <= L'9';
}
