/*
 * Converts between UTF-8 and UTF-16 without ever failing: malformed input becomes U+FFFD and
 * reading goes on. One direction steps through the bytes with decodeOne, which checks each
 * sequence against leadOf; the other joins surrogate pairs and writes each code point through
 * appendUtf8. Well-formed text survives both ways, while malformed text does not come back as it
 * was.
 */
#include "base/utf16_text.h"

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The lead byte's sequence length and the range its second byte must lie in, so that
// overlong forms, surrogates and code points past U+10FFFF are refused at the second byte.
struct Lead {
  int length;
  unsigned char low;
  unsigned char high;
};

Lead leadOf(unsigned char b) {
  if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
  if (b == 0xE0) return {3, 0xA0, 0xBF};
  if (b == 0xED) return {3, 0x80, 0x9F};
  if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF};
  if (b == 0xF0) return {4, 0x90, 0xBF};
  if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF};
  if (b == 0xF4) return {4, 0x80, 0x8F};
  // Length 0 marks a byte that cannot start a sequence: a continuation byte, 0xC0 and 0xC1
  // (overlong only), or 0xF5 and above.
  return {0, 0, 0};
}

void appendCodePoint(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
    return;
  }
  // U+1F600 leaves 0xF600 here, whose upper bits 0x3D and lower ten bits 0x200 give D83D DE00.
  cp -= 0x10000;
  out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
  out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
}

// Decodes one sequence at bytes[i]; returns how many bytes it consumed (at least 1).
std::size_t decodeOne(std::string_view bytes, std::size_t i, std::u16string& out) {
  const auto b0 = static_cast<unsigned char>(bytes[i]);
  if (b0 < 0x80) {
    out.push_back(b0);
    return 1;
  }
  const Lead lead = leadOf(b0);
  if (lead.length == 0) {
    out.push_back(kReplacement);
    return 1;
  }
  // Keeps the lead byte's payload: five bits for a length of 2, four for 3, three for 4.
  char32_t cp = b0 & (0xFF >> (lead.length + 1));
  for (int k = 1; k < lead.length; ++k) {
    if (i + k >= bytes.size()) {
      // The input ends inside a sequence: the bytes read so far become one replacement.
      out.push_back(kReplacement);
      return k;
    }
    const auto b = static_cast<unsigned char>(bytes[i + k]);
    const bool ok = k == 1 ? (b >= lead.low && b <= lead.high) : isContinuation(b);
    if (!ok) {
      out.push_back(kReplacement);
      // The offending byte is not consumed, as it may start a character itself: E2 41 gives U+FFFD
      // and then "A".
      return k;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  appendCodePoint(out, cp);
  return lead.length;
}

}  // namespace

std::u16string stringToWstring(std::string_view bytes) {
  std::u16string out;
  // Enough for any input, as no sequence yields more units than it has bytes; four bytes make two
  // units.
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) i += decodeOne(bytes, i, out);
  return out;
}

namespace {

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

std::string wstringToString(std::u16string_view text) {
  std::string out;
  // Only a starting size: a single unit can take up to three bytes, and the string then grows.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    if (isHighSurrogate(u) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
      // The increment inside the index consumes the low surrogate, so the loop does not meet it
      // again as a lone one.
      appendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (text[++i] - 0xDC00));
    } else if (isHighSurrogate(u) || isLowSurrogate(u)) {
      // A surrogate without its partner has no UTF-8 form.
      appendUtf8(out, kReplacement);
    } else {
      appendUtf8(out, u);
    }
  }
  return out;
}
