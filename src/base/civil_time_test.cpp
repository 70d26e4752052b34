/*
 * Checks the calendar conversions in both directions against fixed moments, with their weekdays,
 * and the month lengths around the leap year rule.
 */
#include "base/civil_time.h"

#include <gtest/gtest.h>

TEST(CivilTime, DatesAndTimesRoundTrip) {
  struct Case {
    CivilTime time;
    std::int64_t micros;
    int weekday;
  };
  // The second case fails if division truncates toward zero; the last one fails if 1900 is given a
  // 29 February.
  const Case cases[] = {
      {{1970, 1, 1, 0, 0, 0, 0}, 0, 4},
      {{1969, 12, 31, 23, 59, 59, 999'999}, -1, 3},
      {{2000, 2, 29, 12, 0, 0, 0}, 951'825'600'000'000, 2},
      {{2024, 5, 1, 1, 2, 17, 250'000}, 1'714'525'337'250'000, 3},
      {{1900, 3, 1, 0, 0, 0, 0}, -2'203'891'200'000'000, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(microsOf(c.time), c.micros) << c.time.year << "-" << c.time.month;
    EXPECT_EQ(civilOf(c.micros), c.time) << c.micros;
    EXPECT_EQ(weekdayOf(c.micros), c.weekday) << c.micros;
  }
}

TEST(CivilTime, MonthLengthsFollowTheLeapYearRule) {
  EXPECT_EQ(daysInMonth(2024, 2), 29);
  EXPECT_EQ(daysInMonth(2023, 2), 28);
  // Divisible by 100 but not by 400, so no leap year, unlike 2000 below.
  EXPECT_EQ(daysInMonth(1900, 2), 28);
  EXPECT_EQ(daysInMonth(2000, 2), 29);
  EXPECT_EQ(daysInMonth(2023, 4), 30);
  EXPECT_EQ(daysInMonth(2023, 12), 31);
}
