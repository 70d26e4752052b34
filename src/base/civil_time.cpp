/*
 * Converts between microseconds from 1970-01-01 and calendar fields in integer arithmetic, sharing
 * no state. daysFromCivil and civilOf undo each other by one scheme: days shifted by 719468,
 * 400-year eras of 146097 days, and years that begin in March. Counts that may be negative go
 * through floorDiv, so moments before 1970 fall on the right day.
 */
#include "base/civil_time.h"

namespace {

// Floor division: the day of a moment before 1970 is the one it falls in, not the next.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

bool isLeap(std::int64_t year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

}  // namespace

// Howard Hinnant's days_from_civil: years counted from March, so that the leap day ends one.
std::int64_t daysFromCivil(std::int64_t year, int month, int day) {
  // January and February count as the last months of the year before; civilOf adds that year back.
  year -= month <= 2;
  const std::int64_t era = floorDiv(year, 400);
  const std::int64_t yearOfEra = year - era * 400;
  // With March as month 0, (153 * m + 2) / 5 gives the days before month m: 31 for April, 61 for
  // May.
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

int daysInMonth(std::int64_t year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

CivilTime civilOf(std::int64_t micros) {
  const std::int64_t days = floorDiv(micros, kMicrosPerDay);
  // Never negative, since days was rounded down: -1 gives day -1 and 86,399,999,999 here.
  std::int64_t ofDay = micros - days * kMicrosPerDay;
  // civil_from_days, the inverse of the above.
  const std::int64_t z = days + 719468;
  const std::int64_t era = floorDiv(z, 146097);
  const std::int64_t dayOfEra = z - era * 146097;
  // The corrections take out leap days before dividing. On an era's last day, 146096, they leave
  // 145999, hence year 399; without the last term it would be 400.
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t mp = (5 * dayOfYear + 2) / 153;
  CivilTime t;
  t.day = int(dayOfYear - (153 * mp + 2) / 5 + 1);
  t.month = int(mp < 10 ? mp + 3 : mp - 9);
  t.year = yearOfEra + era * 400 + (t.month <= 2);
  t.hour = int(ofDay / (3600 * kMicrosPerSecond));
  ofDay %= 3600 * kMicrosPerSecond;
  t.minute = int(ofDay / (60 * kMicrosPerSecond));
  ofDay %= 60 * kMicrosPerSecond;
  t.second = int(ofDay / kMicrosPerSecond);
  t.micro = int(ofDay % kMicrosPerSecond);
  return t;
}

std::int64_t microsOf(const CivilTime& t) {
  const std::int64_t seconds = (daysFromCivil(t.year, t.month, t.day) * 24 + t.hour) * 3600 +
                               t.minute * 60 + t.second;
  return seconds * kMicrosPerSecond + t.micro;
}

int weekdayOf(std::int64_t micros) {
  const std::int64_t days = floorDiv(micros, kMicrosPerDay);
  // days % 7 may be as low as -6, so 11 keeps the sum positive; day 0 gives 4.
  return int(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
}
