/*
 * Checks how moments are written as text and how they move to the UTC clock, each against a table
 * of moments and expected results. The small builders fill in the kind, so that a table row shows
 * only its count or its civil time and zone. A failed row prints its text, since the moments
 * themselves would say little.
 */
#include "input/moment.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "base/civil_time.h"

namespace {

Moment seconds(std::int64_t micros) { return {Moment::Kind::Seconds, micros, std::nullopt}; }
Moment clockTime(std::int64_t micros) { return {Moment::Kind::Clock, micros, std::nullopt}; }
// The zone is in minutes east of UTC, so 540 is +09:00 and -330 is -05:30. Leaving it out differs
// from 0: the text then ends without a zone, where 0 gives Z.
Moment dateTime(const CivilTime& t, std::optional<int> zoneMinutes = std::nullopt) {
  return {Moment::Kind::DateTime, microsOf(t), zoneMinutes};
}

TEST(MomentText, WritesEachKindAsAPersonReadsIt) {
  // The least 64-bit count has a magnitude that no signed 64-bit integer holds, so it cannot be
  // written by negating it first. Clock hours do not wrap at 24: 97,200 seconds are 27:00:00.
  const std::pair<Moment, std::string> cases[] = {
      {seconds(0), "0"},
      {seconds(12'500'000), "12.5"},
      {seconds(-250'000), "-0.25"},
      {seconds(1), "0.000001"},
      {seconds(-7'000'000), "-7"},
      {seconds(1'714'550'400'250'000), "1714550400.25"},
      {seconds(std::numeric_limits<std::int64_t>::min()), "-9223372036854.775808"},
      {clockTime(0), "0:00:00"},
      {clockTime(3'723'500'000), "1:02:03.5"},
      {clockTime(97'200'000'001), "27:00:00.000001"},
      {dateTime({2024, 5, 1, 10, 2, 17, 0}, 540), "2024-05-01T10:02:17+09:00"},
      {dateTime({2024, 5, 1, 10, 2, 17, 250'000}, 0), "2024-05-01T10:02:17.25Z"},
      {dateTime({2024, 5, 1, 10, 2, 0, 0}), "2024-05-01T10:02:00"},
      {dateTime({2024, 5, 1, 10, 2, 17, 0}, -330), "2024-05-01T10:02:17-05:30"},
      {dateTime({1969, 12, 31, 23, 59, 59, 999'999}), "1969-12-31T23:59:59.999999"},
      {dateTime({33, 1, 2, 3, 4, 5, 0}), "0033-01-02T03:04:05"},
  };
  for (const auto& [moment, text] : cases) EXPECT_EQ(momentText(moment), text) << text;
}

// Only a date-time with a zone moves to the UTC clock: the wall clock less its offset.
TEST(UtcMicrosOf, TakesTheZoneOfADateTimeOnly) {
  const std::int64_t wall = microsOf({2024, 5, 1, 10, 2, 17, 0});
  const std::int64_t minute = 60 * kMicrosPerSecond;
  // 10:02:17 at +09:00 is 01:02:17 UTC, and at -05:30 it is 15:32:17 UTC.
  const std::pair<Moment, std::int64_t> cases[] = {
      {Moment{Moment::Kind::DateTime, wall, 540}, wall - 540 * minute},
      {Moment{Moment::Kind::DateTime, wall, -330}, wall + 330 * minute},
      {Moment{Moment::Kind::DateTime, wall, 0}, wall},
      {Moment{Moment::Kind::DateTime, wall, {}}, wall},
      {seconds(-5), -5},
      {clockTime(97'200'000'000), 97'200'000'000},
  };
  for (const auto& [moment, utc] : cases) EXPECT_EQ(utcMicrosOf(moment), utc) << momentText(moment);
}

}  // namespace
