/*
 * Copies bytes between char and char8_t strings; std::filesystem::path does any change of
 * encoding.
 */
#include "base/path_text.h"

std::string pathText(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

std::filesystem::path pathFromText(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}
