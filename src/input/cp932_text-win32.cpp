// CP932 decoding through the system's own code page tables.
#include <windows.h>

#include "input/text_encoding.h"

std::u16string decodeCp932(std::string_view bytes) {
  if (bytes.empty()) return {};
  // Flags 0: a byte that starts no character becomes U+30FB or U+FFFD, as the system decides;
  // the conversion never fails for lack of a character.
  const int length = MultiByteToWideChar(932, 0, bytes.data(), int(bytes.size()), nullptr, 0);
  if (length <= 0) return std::u16string(bytes.size(), u'\xFFFD');
  std::wstring text(std::size_t(length), L'\0');
  MultiByteToWideChar(932, 0, bytes.data(), int(bytes.size()), text.data(), length);
  return std::u16string(text.begin(), text.end());
}
