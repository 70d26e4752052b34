// The text and number conversions of the chart data file on arbitrary input:
//  - UTF-8 to UTF-16 and back keeps every text that decodes without a replacement;
//  - UTF-16 to UTF-8 and back keeps every text, an unpaired surrogate becoming U+FFFD;
//  - the leading number of a field reads as the C library reads it in the "C" locale
//    (strtoll, strtof), while the process runs in a locale with a decimal comma, except that
//    a number out of range reads as 0.
#include <clocale>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include <string>

#include "fuzz/finding.h"
#include "input/mylib.h"

namespace {

locale_t cLocale = nullptr;

constexpr char16_t kReplacement = 0xFFFD;

bool isHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

bool hasUnpairedSurrogate(std::u16string_view t) {
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (isHigh(t[i]) && i + 1 < t.size() && isLow(t[i + 1]))
      ++i;
    else if (isHigh(t[i]) || isLow(t[i]))
      return true;
  }
  return false;
}

void checkUtf8RoundTrip(std::string_view bytes) {
  const std::u16string text = stringToWstring(bytes);
  require(text.size() <= bytes.size(), "more UTF-16 units than UTF-8 bytes");
  require(!hasUnpairedSurrogate(text), "decoding made an unpaired surrogate");
  const std::string again = wstringToString(text);
  require(stringToWstring(again) == text, "re-encoding changed the text");
  if (text.find(kReplacement) == std::u16string::npos)
    require(again == bytes, "a well-formed UTF-8 text did not come back as it was");
}

void checkUtf16RoundTrip(std::u16string_view units) {
  std::u16string expected(units);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (isHigh(expected[i]) && i + 1 < expected.size() && isLow(expected[i + 1]))
      ++i;
    else if (isHigh(expected[i]) || isLow(expected[i]))
      expected[i] = kReplacement;
  }
  require(stringToWstring(wstringToString(units)) == expected, "UTF-16 did not come back");
}

// The field as the C library sees it: a character that is not ASCII, or NUL, can be part of
// no number, and stands as a control character that is not white space either.
std::string asciiOf(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) out.push_back(c == 0 || c > 0x7F ? '\x01' : char(c));
  return out;
}

void checkInt(std::u16string_view text, const std::string& ascii) {
  const NumberRead<std::int32_t> read = readLeadingInt(text);
  char* end = nullptr;
  errno = 0;
  const long long value = strtoll_l(ascii.c_str(), &end, 10, cLocale);
  const bool inRange = errno == 0 && value >= INT32_MIN && value <= INT32_MAX;
  const std::size_t length = inRange ? std::size_t(end - ascii.c_str()) : 0;
  require(read.end == length && read.value == (length ? value : 0),
          "readLeadingInt(\"" + ascii + "\") = " + std::to_string(read.value) + " up to " +
              std::to_string(read.end) + ", strtoll gives " + std::to_string(value) +
              " up to " + std::to_string(end - ascii.c_str()));
}

bool sameFloat(float a, float b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return a == b && std::signbit(a) == std::signbit(b);
}

void checkFloat(std::u16string_view text, const std::string& ascii) {
  const NumberRead<float> read = readLeadingFloat(text);
  char* end = nullptr;
  errno = 0;
  const float value = strtof_l(ascii.c_str(), &end, cLocale);
  const bool overflow = errno == ERANGE && std::isinf(value);
  const bool underflow = errno == ERANGE && !std::isinf(value);
  std::size_t length = overflow ? 0 : std::size_t(end - ascii.c_str());
  // "nan(...)" is a NaN with a payload to the C library; the field reads as "nan" and text.
  if (std::isnan(value) && read.end > 0 && read.end < length && ascii[read.end] == '(')
    length = read.end;
  const std::string what = "readLeadingFloat(\"" + ascii + "\") = " +
                           std::to_string(read.value) + " up to " + std::to_string(read.end) +
                           ", strtof gives " + std::to_string(value) + " up to " +
                           std::to_string(end - ascii.c_str());
  // Too small for a float: its rounding and 0 for out of range are both fine.
  if (underflow && read.end == 0 && read.value == 0) return;
  require(read.end == length && sameFloat(read.value, length ? value : 0.0f), what);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
  require(cLocale != nullptr, "no C locale object");
  // The conversions must not follow the process locale; take one with a decimal comma when
  // the machine has it.
  std::setlocale(LC_ALL, "de_DE.UTF-8");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  checkUtf8RoundTrip(bytes);
  std::u16string units(size / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i)
    units[i] = char16_t(data[2 * i] | data[2 * i + 1] << 8);
  checkUtf16RoundTrip(units);
  const std::u16string field = stringToWstring(bytes);
  const std::string ascii = asciiOf(field);
  checkInt(field, ascii);
  checkFloat(field, ascii);
  return 0;
}
