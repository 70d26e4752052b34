/*
 * Fills placeholders in one left-to-right pass, so braces inside an inserted argument are not read
 * again.
 */
#include "ui/cli/translate.h"

std::string fill(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const std::size_t close = pattern.find('}', i);
    // Exactly one character may stand between the braces: {2} qualifies, {} and {12} do not.
    if (pattern[i] == '{' && close != std::string_view::npos && close - i == 2 &&
        pattern[i + 1] >= '1' && std::size_t(pattern[i + 1] - '1') < args.size()) {
      out += *(args.begin() + (pattern[i + 1] - '1'));
      i = close;
      continue;
    }
    out += pattern[i];
  }
  return out;
}
