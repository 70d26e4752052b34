/*
 * Asks Windows for an error code's message, trims it and converts it to UTF-8; the file variant
 * puts the path in front.
 */
#include <windows.h>

#include <string>

#include "base/path_text.h"
#include "base/win32_error_text.h"

std::string win32ErrorText(unsigned long code) {
  wchar_t* text = nullptr;
  // With ALLOCATE_BUFFER the system stores its own buffer's address in `text`, hence the cast;
  // LocalFree must release it.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  if (length == 0) return "system error " + std::to_string(code);
  std::wstring words(text, length);
  LocalFree(text);
  while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' || words.back() == L' '))
    words.pop_back();
  // This first call only measures; given an explicit length, it counts no terminating null.
  const int size = WideCharToMultiByte(CP_UTF8, 0, words.data(), int(words.size()), nullptr, 0,
                                       nullptr, nullptr);
  std::string utf8(std::size_t(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, words.data(), int(words.size()), utf8.data(), size, nullptr,
                      nullptr);
  return utf8;
}

std::string win32FileError(const std::filesystem::path& path, unsigned long code) {
  return pathText(path) + ": " + win32ErrorText(code);
}
