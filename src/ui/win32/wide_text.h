#pragma once
#include <string>
#include <string_view>

// Windows' wide characters are UTF-16 code units, as the core's text is; only the C++ type
// differs.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "wchar_t holds one UTF-16 code unit");

inline std::wstring toWide(std::u16string_view text) {
  return std::wstring(text.begin(), text.end());
}

inline std::u16string fromWide(std::wstring_view text) {
  return std::u16string(text.begin(), text.end());
}
