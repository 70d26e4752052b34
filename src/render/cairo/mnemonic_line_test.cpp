/*
 * Runs mnemonicLine over a table of labels and checks the shown text and the underlined ranges of
 * each.
 */
#include "render/cairo/mnemonic_line.h"

#include <gtest/gtest.h>

namespace {

TEST(MnemonicLine, AmpersandsAndLineBreaks) {
  using Range = MnemonicLine::Range;
  struct Case {
    std::u16string_view text;
    std::string shown;
    std::vector<Range> underlined;
  };
  // Ranges count bytes of the shown text, not units of the input: in "a&b&c" the b is input unit 2
  // but byte 1 of "abc", hence {1, 2}.
  const Case cases[] = {
      {u"", "", {}},
      {u"km/h", "km/h", {}},
      {u"&&", "&", {}},
      {u"A&&B", "A&B", {}},
      {u"&File", "File", {{0, 1}}},
      {u"a&b&c", "abc", {{1, 2}, {2, 3}}},
      {u"ab&", "ab", {}},
      {u"&&&", "&", {}},
      {u"&&&x", "&x", {{1, 2}}},
      {u"&速度", "速度", {{0, 3}}},           // a 3-byte character
      {u"x&\U0001F600", "x\U0001F600", {{1, 5}}},  // a surrogate pair is one character
      {u"a\r\nb\u2028c\u2029d\ne", "abcde", {}},
      {u"&\nb", "b", {{0, 1}}},
  };
  for (const Case& c : cases) {
    const MnemonicLine line = mnemonicLine(c.text);
    EXPECT_EQ(line.utf8, c.shown);
    EXPECT_EQ(line.underlined, c.underlined) << c.shown;
  }
}

}  // namespace
