#pragma once
#include <cstdint>
#include <optional>
#include <string>

// A moment as a time cell gives it, in microseconds on the cell's own clock.
struct Moment {
  enum class Kind { Seconds, Clock, DateTime };
  Kind kind = Kind::Seconds;
  // Seconds: since 0 of the data's own count (may be negative); Clock: since 0:00 (hours
  // unbounded, so 27:00:00 is past a day); DateTime: the wall clock's microseconds since
  // 1970-01-01 00:00, in the cell's zone when it has one.
  std::int64_t micros = 0;
  std::optional<int> zoneMinutes;  // DateTime with a zone: its offset east of UTC, in minutes
  friend bool operator==(const Moment&, const Moment&) = default;
};

// The moment on the UTC clock for a DateTime with a zone; otherwise its micros. The wall
// clock and its offset must leave the UTC count within 64 bits, as every moment that
// readTimeCell gives does (years 0000 to 9999, offsets below a day).
std::int64_t utcMicrosOf(const Moment& moment);

// The moment as a person reads it, for messages: "12.5" (seconds, at most 6 decimals, no
// trailing zeros), "1:02:03.5" (clock, always with its hours), "2024-05-01T10:02:17+09:00",
// "2024-05-01T10:02:17.25Z" (a zone of offset 0) or without a zone suffix (date-time; the
// seconds always, their fraction only when not zero). Every moment that readTimeCell gives
// reads back from its text as the same moment.
std::string momentText(const Moment& moment);
