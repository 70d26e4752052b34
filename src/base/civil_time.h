#pragma once
#include <cstdint>

// A date and time of day on the proleptic Gregorian calendar, as a wall clock shows it.
struct CivilTime {
  std::int64_t year = 1970;
  int month = 1;   // 1 to 12
  int day = 1;     // 1 to 31
  int hour = 0;    // 0 to 23
  int minute = 0;  // 0 to 59
  int second = 0;  // 0 to 59
  int micro = 0;   // 0 to 999,999
  friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

inline constexpr std::int64_t kMicrosPerSecond = 1'000'000;
inline constexpr std::int64_t kMicrosPerDay = 86'400 * kMicrosPerSecond;

// Days from 1970-01-01 to the given date (negative before it); `month` 1 to 12, `day` 1 to 31.
std::int64_t daysFromCivil(std::int64_t year, int month, int day);
// Days in `month` of `year`, 28 to 31.
int daysInMonth(std::int64_t year, int month);
// The wall clock `micros` microseconds after 1970-01-01 00:00 (before it when negative).
CivilTime civilOf(std::int64_t micros);
// Microseconds from 1970-01-01 00:00 to `time`; `time` within the ranges above and its year
// within ±290,000 (so that the count fits in 64 bits).
std::int64_t microsOf(const CivilTime& time);
// The day of the week of `micros` (as civilOf reads it): 0 Sunday to 6 Saturday.
int weekdayOf(std::int64_t micros);
