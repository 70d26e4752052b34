#include "input/mylib.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace {

bool isHexDigit(char16_t c) {
  return isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}
char16_t lower(char16_t c) { return (c >= u'A' && c <= u'Z') ? c + (u'a' - u'A') : c; }

std::size_t skipSpace(std::u16string_view t, std::size_t i) {
  while (i < t.size() && isBlank(t[i])) ++i;
  return i;
}

bool startsWithWord(std::u16string_view t, std::size_t i, std::u16string_view word) {
  if (t.size() - i < word.size()) return false;
  for (std::size_t k = 0; k < word.size(); ++k)
    if (lower(t[i + k]) != word[k]) return false;
  return true;
}

// Length of a run of digits (decimal or hexadecimal) with at most one point, and how many
// digits it holds.
struct Mantissa {
  std::size_t length = 0;
  std::size_t digits = 0;
};

enum class Radix { Decimal, Hexadecimal };

Mantissa scanMantissa(std::u16string_view t, std::size_t i, Radix radix) {
  Mantissa m;
  bool point = false;
  for (std::size_t k = i; k < t.size(); ++k) {
    if (radix == Radix::Hexadecimal ? isHexDigit(t[k]) : isDigit(t[k])) {
      ++m.digits;
    } else if (t[k] == u'.' && !point) {
      point = true;
    } else {
      break;
    }
    m.length = k + 1 - i;
  }
  return m;
}

// Length of an exponent (marker, optional sign, at least one digit) at i, or 0.
std::size_t scanExponent(std::u16string_view t, std::size_t i, char16_t marker) {
  if (i >= t.size() || lower(t[i]) != marker) return 0;
  std::size_t k = i + 1;
  if (k < t.size() && (t[k] == u'+' || t[k] == u'-')) ++k;
  const std::size_t firstDigit = k;
  while (k < t.size() && isDigit(t[k])) ++k;
  return k > firstDigit ? k - i : 0;
}

// The numeric part of a float text (after white space and sign), as ASCII, in the form
// std::from_chars takes for `format`; empty when the text holds no number.
std::string floatBody(std::u16string_view t, std::size_t i, std::chars_format& format) {
  if (startsWithWord(t, i, u"infinity")) return format = std::chars_format::general, "infinity";
  if (startsWithWord(t, i, u"inf")) return format = std::chars_format::general, "inf";
  if (startsWithWord(t, i, u"nan")) return format = std::chars_format::general, "nan";
  const bool hex =
      startsWithWord(t, i, u"0x") && scanMantissa(t, i + 2, Radix::Hexadecimal).digits > 0;
  const std::size_t start = hex ? i + 2 : i;
  const Mantissa m = scanMantissa(t, start, hex ? Radix::Hexadecimal : Radix::Decimal);
  if (m.digits == 0) return {};
  const std::size_t end = start + m.length;
  const std::size_t exponent = scanExponent(t, end, hex ? u'p' : u'e');
  format = hex ? std::chars_format::hex : std::chars_format::general;
  return std::string(t.begin() + start, t.begin() + end + exponent);  // ASCII only by now
}

}  // namespace

NumberRead<std::int32_t> readLeadingInt(std::u16string_view text) {
  std::size_t i = skipSpace(text, 0);
  const bool negative = i < text.size() && text[i] == u'-';
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) ++i;
  if (i >= text.size() || !isDigit(text[i])) return {};
  // Accumulate negatively so that -2147483648 fits.
  std::int64_t value = 0;
  for (; i < text.size() && isDigit(text[i]); ++i) {
    value = value * 10 - (text[i] - u'0');
    if (value < std::numeric_limits<std::int32_t>::min()) return {};
  }
  if (!negative) {
    if (-value > std::numeric_limits<std::int32_t>::max()) return {};
    return {static_cast<std::int32_t>(-value), i};
  }
  return {static_cast<std::int32_t>(value), i};
}

NumberRead<float> readLeadingFloat(std::u16string_view text) {
  std::size_t i = skipSpace(text, 0);
  const bool negative = i < text.size() && text[i] == u'-';
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) ++i;
  std::chars_format format = std::chars_format::general;
  const std::string body = floatBody(text, i, format);
  if (body.empty()) return {};
  float value = 0.0f;
  const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value, format);
  if (ec != std::errc{}) return {};  // too large (or too small) for a float
  // The body is the number's text less its "0x", which from_chars does not take.
  const std::size_t prefix = format == std::chars_format::hex ? 2 : 0;
  return {negative ? -value : value, i + prefix + static_cast<std::size_t>(end - body.data())};
}

std::int32_t safe_stoi(std::u16string_view text) { return readLeadingInt(text).value; }

float safe_stof(std::u16string_view text) { return readLeadingFloat(text).value; }
