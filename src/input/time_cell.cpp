#include "input/time_cell.h"

#include <cstdint>
#include <limits>

#include "base/civil_time.h"
#include "input/mylib.h"

namespace {

constexpr std::uint64_t kMaxMicros = std::numeric_limits<std::int64_t>::max();
constexpr std::uint64_t kMicrosPerHour = 3600 * kMicrosPerSecond;
constexpr int kLastYear = 9999;  // the last a four-digit year can write

// A position in the trimmed cell, each reader going left to right once.
struct Cursor {
  std::u16string_view text;
  std::size_t at = 0;

  bool atEnd() const { return at == text.size(); }
  bool peek(char16_t c) const { return at < text.size() && text[at] == c; }
  bool peekDigit() const { return at < text.size() && isDigit(text[at]); }
  int takeDigit() { return text[at++] - u'0'; }
  bool take(char16_t c) {
    if (!peek(c)) return false;
    ++at;
    return true;
  }
};

// Exactly `count` digits, their value at most `max`.
std::optional<int> fixedNumber(Cursor& c, int count, int max) {
  int value = 0;
  for (int k = 0; k < count; ++k) {
    if (!c.peekDigit()) return std::nullopt;
    value = value * 10 + c.takeDigit();
  }
  if (value > max) return std::nullopt;
  return value;
}

struct Digits {
  std::uint64_t value = 0;
  std::size_t count = 0;
};

// A run of digits, perhaps empty, whose value is at most `max` (which is 9 or more); none as
// soon as it passes it, before 64 bits could overflow.
std::optional<Digits> wholeNumber(Cursor& c, std::uint64_t max) {
  Digits d;
  for (; c.peekDigit(); ++d.count) {
    const int digit = c.takeDigit();
    if (d.value > (max - digit) / 10) return std::nullopt;
    d.value = d.value * 10 + digit;
  }
  return d;
}

// The digits after a decimal point as microseconds rounded to the nearest one, a half up:
// 0 to 1,000,000. The seventh digit alone decides the rounding; the later ones are only read.
Digits fractionMicros(Cursor& c) {
  Digits d;
  bool roundUp = false;
  for (; c.peekDigit(); ++d.count) {
    const int digit = c.takeDigit();
    if (d.count < 6) d.value = d.value * 10 + digit;
    if (d.count == 6) roundUp = digit >= 5;
  }
  for (std::size_t k = d.count; k < 6; ++k) d.value *= 10;
  d.value += roundUp;
  return d;
}

// The fraction of a clock's second, if any; a point needs a digit after it.
std::optional<std::uint64_t> secondFraction(Cursor& c) {
  if (!c.take(u'.')) return 0;
  const Digits d = fractionMicros(c);
  if (d.count == 0) return std::nullopt;
  return d.value;
}

std::optional<Moment> readSeconds(Cursor c) {
  const bool negative = c.take(u'-');
  if (!negative) c.take(u'+');
  const std::optional<Digits> whole = wholeNumber(c, kMaxMicros / kMicrosPerSecond);
  if (!whole) return std::nullopt;
  Digits fraction;
  if (c.take(u'.')) fraction = fractionMicros(c);
  if (whole->count + fraction.count == 0 || !c.atEnd()) return std::nullopt;
  const std::uint64_t magnitude = whole->value * kMicrosPerSecond + fraction.value;
  if (magnitude > kMaxMicros) return std::nullopt;
  const auto micros = std::int64_t(magnitude);
  return Moment{Moment::Kind::Seconds, negative ? -micros : micros, std::nullopt};
}

// "m:ss", "mm:ss" or "h:mm:ss", each with an optional fraction.
std::optional<Moment> readClock(Cursor c) {
  const std::optional<Digits> first = wholeNumber(c, kMaxMicros / kMicrosPerHour);
  if (!first || first->count == 0 || !c.take(u':')) return std::nullopt;
  const std::optional<int> second = fixedNumber(c, 2, 59);
  if (!second) return std::nullopt;
  std::uint64_t hours = 0, minutes = first->value;
  std::optional<int> seconds = second;
  if (c.take(u':')) {
    hours = first->value;
    minutes = std::uint64_t(*second);
    seconds = fixedNumber(c, 2, 59);
  } else if (first->count > 2 || first->value > 59) {
    return std::nullopt;
  }
  const std::optional<std::uint64_t> fraction = secondFraction(c);
  if (!seconds || !fraction || !c.atEnd()) return std::nullopt;
  const std::uint64_t micros =
      ((hours * 60 + minutes) * 60 + std::uint64_t(*seconds)) * kMicrosPerSecond + *fraction;
  if (micros > kMaxMicros) return std::nullopt;
  return Moment{Moment::Kind::Clock, std::int64_t(micros), std::nullopt};
}

// "YYYY-MM-DD" into `t`.
bool readDate(Cursor& c, CivilTime& t) {
  const std::optional<int> year = fixedNumber(c, 4, kLastYear);
  if (!year || !c.take(u'-')) return false;
  const std::optional<int> month = fixedNumber(c, 2, 12);
  if (!month || *month == 0 || !c.take(u'-')) return false;
  const std::optional<int> day = fixedNumber(c, 2, daysInMonth(*year, *month));
  if (!day || *day == 0) return false;
  t.year = *year;
  t.month = *month;
  t.day = *day;
  return true;
}

// "hh:mm", "hh:mm:ss" or "hh:mm:ss.f…" into `t`, the fraction in `fraction` (up to a whole
// second when it rounds up).
bool readTimeOfDay(Cursor& c, CivilTime& t, std::uint64_t& fraction) {
  const std::optional<int> hour = fixedNumber(c, 2, 23);
  if (!hour || !c.take(u':')) return false;
  const std::optional<int> minute = fixedNumber(c, 2, 59);
  if (!minute) return false;
  std::optional<int> second = 0;
  std::optional<std::uint64_t> rest = 0;
  if (c.take(u':')) {
    second = fixedNumber(c, 2, 60);
    rest = secondFraction(c);
  }
  if (!second || !rest) return false;
  t.hour = *hour;
  t.minute = *minute;
  // A leap second is the end of its minute, whatever its fraction.
  t.second = *second == 60 ? 59 : *second;
  fraction = *second == 60 ? kMicrosPerSecond - 1 : *rest;
  return true;
}

// An optional zone at the end of a date-time: 'Z', 'z', ±hh:mm, ±hhmm or ±hh.
bool readZone(Cursor& c, std::optional<int>& zoneMinutes) {
  if (c.atEnd()) return true;
  if (c.take(u'Z') || c.take(u'z')) return zoneMinutes = 0, true;
  const bool negative = c.take(u'-');
  if (!negative && !c.take(u'+')) return false;
  const std::optional<int> hours = fixedNumber(c, 2, 23);
  if (!hours) return false;
  std::optional<int> minutes = 0;
  if (c.take(u':') || c.peekDigit()) minutes = fixedNumber(c, 2, 59);
  if (!minutes) return false;
  const int offset = *hours * 60 + *minutes;
  zoneMinutes = negative ? -offset : offset;
  return true;
}

std::optional<Moment> readDateTime(Cursor c) {
  CivilTime t;
  std::uint64_t fraction = 0;
  Moment moment{Moment::Kind::DateTime, 0, std::nullopt};
  if (!readDate(c, t) || !(c.take(u'T') || c.take(u't') || c.take(u' ')) ||
      !readTimeOfDay(c, t, fraction) || !readZone(c, moment.zoneMinutes) || !c.atEnd())
    return std::nullopt;
  moment.micros = microsOf(t) + std::int64_t(fraction);
  // A fraction may round up into the year 10000, which four digits cannot write.
  if (moment.micros >= daysFromCivil(kLastYear + 1, 1, 1) * kMicrosPerDay) return std::nullopt;
  return moment;
}

}  // namespace

std::optional<Moment> readTimeCell(std::u16string_view cell) {
  std::size_t begin = 0, end = cell.size();
  while (begin < end && isBlank(cell[begin])) ++begin;
  while (end > begin && isBlank(cell[end - 1])) --end;
  // The forms part at their first few characters; each reader looks at the cell once.
  const Cursor moment{cell.substr(begin, end - begin)};
  if (std::optional<Moment> m = readDateTime(moment)) return m;
  if (std::optional<Moment> m = readClock(moment)) return m;
  return readSeconds(moment);
}
