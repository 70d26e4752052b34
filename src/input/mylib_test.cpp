/*
 * Checks the conversions of a field's leading number, first by value alone and then with the
 * position where the number ends. Tables pair texts with results, and the cases gather at the
 * edges: range limits, unfinished exponents, prefixes without digits. A fixture repeats a few
 * conversions under a locale with a decimal comma, which must change nothing.
 */
#include "input/mylib.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

namespace {

TEST(SafeStoi, ConvertsLeadingDecimalIntegerOrGivesZero) {
  // An integer stops at a point or an exponent marker, so 1e3 gives 1. The magnitude of
  // -2147483648 is one more than the greatest 32-bit value, so that text is in range while
  // 2147483648 is not.
  const std::pair<std::u16string, std::int32_t> cases[] = {
      {u"42", 42},          {u"-15", -15},   {u"+7", 7},
      {u"  8", 8},          {u"\t\n9", 9},   {u"12abc", 12},
      {u"3.9", 3},          {u"-3.5", -3},   {u"1e3", 1},
      {u"0x1A", 0},         {u"abc", 0},     {u"", 0},
      {u"   ", 0},          {u"-", 0},       {u"+-1", 0},
      {u"2147483647", 2147483647},           {u"2147483648", 0},
      {u"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {u"-2147483649", 0},  {u"99999999999999999999", 0},
      {u"007", 7},          {u"1 2", 1},
  };
  for (const auto& [text, value] : cases)
    EXPECT_EQ(safe_stoi(text), value) << std::string(text.begin(), text.end());
}

TEST(SafeStof, ConvertsLongestNumberPrefixOrGivesZero) {
  // A part that is not finished is left out of the number: 1e+ gives 1, and 0xg gives the 0 before
  // the x. A hexadecimal exponent is a power of two, so 0X1.8p1 is 1.5 times 2, or 3.
  const std::pair<std::u16string, float> cases[] = {
      {u"1.5", 1.5f},      {u".5", 0.5f},       {u"-0.25x", -0.25f},
      {u"2e3", 2000.0f},   {u"2E-1", 0.2f},     {u"1e", 1.0f},
      {u"1e+", 1.0f},      {u"5.", 5.0f},       {u"+3", 3.0f},
      {u"  7.5", 7.5f},    {u"0x10", 16.0f},    {u"0X1.8p1", 3.0f},
      {u"-0x1p-2", -0.25f}, {u"0x", 0.0f},      {u"0xg", 0.0f},
      {u"0x1p", 1.0f},     {u"abc", 0.0f},      {u"", 0.0f},
      {u".", 0.0f},        {u"-", 0.0f},        {u"1e39", 0.0f},
      {u"-1e39", 0.0f},    {u"3.4e38", 3.4e38f}, {u"0.1", 0.1f},
      {u"1.2.3", 1.2f},    {u"12,5", 12.0f},
  };
  // The texts are ASCII, so copying each UTF-16 unit to a char keeps them readable in the message.
  for (const auto& [text, value] : cases)
    EXPECT_EQ(safe_stof(text), value) << std::string(text.begin(), text.end());
}

TEST(SafeStof, ReadsInfinityAndNanInAnyCase) {
  EXPECT_EQ(safe_stof(u"inf"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(safe_stof(u"-Infinity"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(safe_stof(u"INFx"), std::numeric_limits<float>::infinity());
  // NaN is not equal even to itself, so EXPECT_EQ could not check it.
  EXPECT_TRUE(std::isnan(safe_stof(u"nan")));
  EXPECT_TRUE(std::isnan(safe_stof(u" NaN(1)")));
  EXPECT_EQ(safe_stof(u"in"), 0.0f);
}

// Where the number ends tells what follows it in the field; 0 means no number was read.
TEST(ReadLeadingInt, GivesValueAndEndOfTheNumber) {
  struct Case {
    std::u16string text;
    std::int32_t value;
    // Counted from the start of the field, blanks and sign included: "  -7km" ends at 4.
    std::size_t end;
  };
  const Case cases[] = {
      {u"42", 42, 2},   {u"  -7km", -7, 4}, {u"12.7", 12, 2},     {u"+3 ", 3, 2},
      {u"1e3", 1, 1},   {u"abc", 0, 0},     {u"", 0, 0},          {u" + 1", 0, 0},
      {u"0", 0, 1},     {u"2147483648", 0, 0},
  };
  for (const Case& c : cases) {
    const NumberRead<std::int32_t> read = readLeadingInt(c.text);
    EXPECT_EQ(read.value, c.value) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(read.end, c.end) << std::string(c.text.begin(), c.text.end());
  }
}

TEST(ReadLeadingFloat, GivesValueAndEndOfTheNumber) {
  struct Case {
    std::u16string text;
    float value;
    std::size_t end;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // The end counts the 0x as well: 0x1.8p1 ends at 7, two for the prefix and five for the rest. A
  // zero that was read and a field without a number both have the value 0, and only the end tells
  // them apart.
  const Case cases[] = {
      {u"1.5", 1.5f, 3},      {u" -0.25x", -0.25f, 6}, {u"0x1.8p1 ", 3.0f, 7},
      {u"0xg", 0.0f, 1},      {u"1e", 1.0f, 1},        {u"1e+5", 1e5f, 4},
      {u"5.", 5.0f, 2},       {u"inf km", inf, 3},     {u"-Infinity", -inf, 9},
      {u"0", 0.0f, 1},        {u".", 0.0f, 0},         {u"1e39", 0.0f, 0},
      {u"N/A", 0.0f, 0},      {u"12,5", 12.0f, 2},
  };
  for (const Case& c : cases) {
    const NumberRead<float> read = readLeadingFloat(c.text);
    EXPECT_EQ(read.value, c.value) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(read.end, c.end) << std::string(c.text.begin(), c.text.end());
  }
  EXPECT_EQ(readLeadingFloat(u" NaN(1)").end, 4u);
}

// Restores the process locale when the test ends.
class DecimalCommaLocale : public testing::Test {
 protected:
  // A null name only asks for the current locale. The answer is copied into a string because a
  // later setlocale call may overwrite it.
  void SetUp() override {
    saved_ = std::setlocale(LC_ALL, nullptr);
    // A name that is not installed leaves the locale as it was, so the next one can be tried.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
      if (std::setlocale(LC_ALL, name)) return;
    GTEST_SKIP() << "no locale with a decimal comma is installed (scripts/setup.sh makes one)";
  }
  // gtest runs this after a skipped SetUp too, when saved_ is already filled.
  void TearDown() override { std::setlocale(LC_ALL, saved_.c_str()); }

 private:
  std::string saved_;
};

TEST_F(DecimalCommaLocale, NumbersStillUseTheFullStop) {
  // Without a comma in force, the checks below would pass and prove nothing about the locale.
  ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
  EXPECT_EQ(safe_stof(u"1.5"), 1.5f);
  EXPECT_EQ(safe_stof(u"1,5"), 1.0f);
  EXPECT_EQ(safe_stoi(u"1.000"), 1);
}

}  // namespace
