/*
 * Converts from index 1 on, so an argc of 0 or 1 gives an empty list, on which wWinMain opens the
 * window.
 */
#include "ui/win32/utf8_arguments.h"

#include <string_view>

#include "base/utf16_text.h"

std::vector<std::string> utf8Arguments(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    const std::wstring_view arg(argv[i]);
    args.push_back(wstringToString(std::u16string(arg.begin(), arg.end())));
  }
  return args;
}
