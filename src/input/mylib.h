#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "base/utf16_text.h"

// "mylib" is the historic name of this unit, kept: the text and number conversions of the
// chart data file. The text conversions (stringToWstring, wstringToString) serve every layer
// and live in base/utf16_text.h; this unit offers them still, as it always has.

// The characters the number conversions look for, whatever the process locale: the blanks
// they skip before a number (space, and tab through carriage return) and the decimal digits.
constexpr bool isBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
constexpr bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Forgiving number conversions for chart data fields. Leading white space is skipped, the
// longest prefix that forms a number is converted and the rest ignored. A text that holds no
// number, or a number out of range, gives 0. They never depend on the process locale.
// (Historic names, kept: "safe" because they never throw, as std::stoi and std::stof do.)
std::int32_t safe_stoi(std::u16string_view text);
float safe_stof(std::u16string_view text);

// What safe_stoi and safe_stof read, and where: `end` is the position just past the number's
// last character, so that the rest of the field can be looked at; 0 when the field holds no
// number or one out of range (the value is then 0).
template <typename T>
struct NumberRead {
  T value = 0;
  std::size_t end = 0;
};
NumberRead<std::int32_t> readLeadingInt(std::u16string_view text);
NumberRead<float> readLeadingFloat(std::u16string_view text);
