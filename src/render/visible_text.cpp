#include "render/visible_text.h"

namespace {

bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

}  // namespace

std::u16string_view visiblePart(std::u16string_view text) {
  text = text.substr(0, text.find(u'\0'));
  if (text.size() <= kMaxVisibleUnits) return text;
  std::size_t begin = (text.size() - kMaxVisibleUnits) / 2;
  std::size_t end = begin + kMaxVisibleUnits;
  // Whole characters only: the half of a pair at either cut is left out.
  if (begin > 0 && isLowSurrogate(text[begin]) && isHighSurrogate(text[begin - 1])) ++begin;
  if (isHighSurrogate(text[end - 1]) && isLowSurrogate(text[end])) --end;
  return text.substr(begin, end - begin);
}
