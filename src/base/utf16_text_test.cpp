/*
 * Checks both conversions against fixed pairs of bytes and text: decoding with its replacements
 * first, then encoding and the round trip.
 */
#include "base/utf16_text.h"

#include <gtest/gtest.h>

namespace {

struct DecodeCase {
  // A std::string, not a char pointer, so that the NUL case keeps its length of one.
  std::string bytes;
  std::u16string text;
};

TEST(StringToWstring, DecodesAndReplacesMalformedSequences) {
  // E3 81 begins a valid sequence, so cut short it gives one U+FFFD; no valid sequence begins ED
  // A0, so ED A0 80 gives three.
  const DecodeCase cases[] = {
      {"", u""},
      {"abc", u"abc"},
      {"\xC3\xA9", u"\u00E9"},
      {"\xE3\x81\x82", u"\u3042"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},  // a surrogate pair
      {"\x80", u"\uFFFD"},
      {"\xFF", u"\uFFFD"},
      {"a\xC3", u"a\uFFFD"},                   // truncated at the end
      {"\xC0\xAF", u"\uFFFD\uFFFD"},           // overlong form
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"}, // encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
      {"\xE3\x81x", u"\uFFFDx"},               // the byte after a broken sequence survives
      {std::string("\0", 1), std::u16string(1, u'\0')},
  };
  for (const DecodeCase& c : cases) EXPECT_EQ(stringToWstring(c.bytes), c.text) << c.bytes;
}

TEST(WstringToString, EncodesAndRoundTrips) {
  for (const std::string bytes : {"", "abc", "\xC3\xA9", "\xE9\x80\x9F\xE5\xBA\xA6",
                                  "\xF0\x9F\x98\x80"})
    EXPECT_EQ(wstringToString(stringToWstring(bytes)), bytes);
  EXPECT_EQ(wstringToString(u"a\xD800"), "a\xEF\xBF\xBD");
  // The literal is split before "b", a hex digit that the \xBD escape would otherwise take in.
  EXPECT_EQ(wstringToString(std::u16string(1, char16_t(0xDC00)) + u"b"), "\xEF\xBF\xBD" "b");
}

}  // namespace
