/*
 * Checks valueText against exact expected strings: a table for rounding and special values, then
 * the cap on places and the independence from the locale. The last test changes process-wide
 * state, so it has to put the locale back.
 */
#include "render/value_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>

namespace {

struct TextCase {
  float value;
  std::int32_t places;
  std::u16string text;
};

TEST(ValueText, WritesFixedNotationAsCDoes) {
  const TextCase cases[] = {
      {3.14159f, 2, u"3.14"},
      {42.0f, 0, u"42"},
      {-1.5f, 1, u"-1.5"},
      {0.1f, 10, u"0.1000000015"},
      {0.005f, 2, u"0.00"},  // the float lies just below 0.005
      {2.5f, -1, u"2.500000"},
      {2.5f, 0, u"2"},        // ties round to even, as C does
      {3.5f, 0, u"4"},
      {-0.0f, 1, u"-0.0"},
      {1e10f, 0, u"10000000000"},
      {std::numeric_limits<float>::infinity(), 2, u"inf"},
      {-std::numeric_limits<float>::infinity(), 0, u"-inf"},
      {std::numeric_limits<float>::quiet_NaN(), 3, u"nan"},
  };
  for (const TextCase& c : cases)
    EXPECT_EQ(valueText(c.value, c.places), c.text) << c.value << " at " << c.places;
}

TEST(ValueText, CapsHugeDecimalPlaceCounts) {
  // The cap turns the request into 200 places, so the text is one digit, the point and 200 digits:
  // 202 units.
  const std::u16string text = valueText(1.0f, 2147483647);
  EXPECT_EQ(text.size(), 2u + kMaxDecimalPlaces);
  EXPECT_EQ(text.substr(0, 3), u"1.0");
  // The smallest float shows every one of its digits within the cap.
  const std::u16string tiny = valueText(std::numeric_limits<float>::denorm_min(), 2147483647);
  // The value is 2 to the power -149, whose last nonzero digit is the 149th after the point. Two
  // units of "0." come first, so its index is 2 + 148 = 150.
  EXPECT_EQ(tiny.find_last_not_of(u'0'), 2u + 148);
}

TEST(ValueText, IgnoresTheProcessLocale) {
  // Copied into a string because the next setlocale call may overwrite the text the pointer refers
  // to.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  const std::u16string text = valueText(1234.5f, 1);
  // Restored before the check, so a failing comparison does not leave the locale changed for other
  // tests.
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(text, u"1234.5");
}

}  // namespace
