/*
 * Converts a label to UTF-8 in one left-to-right pass, noting the byte ranges to underline; a flag
 * carries a lone '&' forward to the next character that is shown.
 */
#include "render/cairo/mnemonic_line.h"

#include "base/utf16_text.h"

namespace {

bool isLineBreak(char16_t c) { return c == u'\r' || c == u'\n' || c == 0x2028 || c == 0x2029; }

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

// The UTF-16 units of the code point that starts at `at`: two for a surrogate pair.
std::size_t codePointLength(std::u16string_view text, std::size_t at) {
  if (isHighSurrogate(text[at]) && at + 1 < text.size() && text[at + 1] >= 0xDC00 &&
      text[at + 1] <= 0xDFFF)
    return 2;
  return 1;
}

}  // namespace

MnemonicLine mnemonicLine(std::u16string_view text) {
  MnemonicLine line;
  bool underlineNext = false;
  std::size_t at = 0;
  while (at < text.size()) {
    // Pairs are taken from the left: in "&&&x" the first two show one '&', and the third, followed
    // by x, underlines the x.
    if (text[at] == u'&' && !(at + 1 < text.size() && text[at + 1] == u'&')) {
      underlineNext = true;  // a lone '&' hides itself
      ++at;
      continue;
    }
    const std::size_t length = text[at] == u'&' ? 2 : codePointLength(text, at);
    const std::u16string_view unit = text.substr(at, text[at] == u'&' ? 1 : length);
    at += length;
    // Skipping before the flag is cleared lets the '&' in "&\nb" reach b.
    if (isLineBreak(unit[0])) continue;
    const std::size_t begin = line.utf8.size();
    line.utf8 += wstringToString(unit);
    if (underlineNext) line.underlined.push_back({begin, line.utf8.size()});
    underlineNext = false;
  }
  return line;
}
