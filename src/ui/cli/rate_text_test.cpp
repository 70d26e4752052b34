/*
 * Checks both parsers with tables of accepted and refused words, comparing exact numerators and
 * denominators rather than rounded values. The cases sit on both sides of each limit and include
 * numbers too large for 64 bits.
 */
#include "ui/cli/rate_text.h"

#include <gtest/gtest.h>

TEST(RateText, FrameRatesAreReadExactlyAndReduced) {
  struct Case {
    const char* text;
    // An empty optional means that the text must be refused.
    std::optional<FrameRate> rate;
  } const cases[] = {
      {"30", FrameRate{30, 1}},
      {"30000/1001", FrameRate{30000, 1001}},
      {"60/2", FrameRate{30, 1}},
      {"29.97", FrameRate{2997, 100}},
      {"23.976", FrameRate{2997, 125}},
      {"0.5", FrameRate{1, 2}},
      {"1000", FrameRate{1000, 1}},
      {"2000000/2000", FrameRate{1000, 1}},  // terms beyond the bound, reduced within it
      {"1001", std::nullopt},                // above 1,000 frames a second
      {"1/1000001", std::nullopt},           // a term above 1,000,000 even when reduced
      {"0", std::nullopt},
      {"0/5", std::nullopt},
      {"30/0", std::nullopt},
      {"-30", std::nullopt},
      {"+30", std::nullopt},
      {"30fps", std::nullopt},
      {"30.", std::nullopt},
      {".5", std::nullopt},
      {"29.9700001", std::nullopt},  // more than six decimals
      {"1e3", std::nullopt},
      {"", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"18446744073709.551617", std::nullopt},  // 2^64 + 1 millionths: would wrap to 1/1000000
  };
  for (const Case& c : cases) EXPECT_EQ(parseFrameRate(c.text), c.rate) << c.text;
}

// The limit is exact to the microsecond: "86400.000001" is 86400000001/1000000, one above the
// 86400000000 allowed over that denominator. "2.50" is 250/100, reduced to 5/2. "1/10" is refused
// for its slash, though "0.1" gives the same value.
TEST(RateText, RowIntervalsAreSecondsInWholeMicroseconds) {
  struct Case {
    const char* text;
    std::uint64_t num, den;  // 0/0: refused
  } const cases[] = {
      {"1", 1, 1},       {"0.1", 1, 10},     {"2.50", 5, 2},     {"0.000001", 1, 1'000'000},
      {"86400", 86400, 1}, {"86400.000001", 0, 0}, {"0", 0, 0},  {"0.0000001", 0, 0},
      {"1/10", 0, 0},    {"-0.1", 0, 0},     {"0,1", 0, 0},      {"", 0, 0},
      {"18446744073709.551617", 0, 0},  // 2^64 + 1 microseconds: would wrap to 0.000001
  };
  for (const Case& c : cases) {
    const std::optional<RowInterval> row = parseRowInterval(c.text);
    // A denominator of 0 can mark refusal because no accepted interval has one.
    EXPECT_EQ(row.has_value(), c.den != 0) << c.text;
    // Guards the reads below: an interval wrongly refused has already failed above and must not be
    // dereferenced.
    if (row && c.den) {
      EXPECT_EQ(row->num, c.num) << c.text;
      EXPECT_EQ(row->den, c.den) << c.text;
    }
  }
}
