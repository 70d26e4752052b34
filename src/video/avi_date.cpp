/*
 * Splits the start's wall-clock microseconds into calendar fields and prints them in the fixed
 * asctime layout, with English names from its own tables so that no locale changes them.
 */
#include "video/avi_date.h"

#include <cstdio>

#include "base/civil_time.h"

std::optional<std::string> aviDateText(const VideoStart& start) {
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  if (!start.hasDate) return std::nullopt;
  const CivilTime t = civilOf(start.wallMicros);
  if (t.year < 1 || t.year > 9999) return std::nullopt;
  // At most 25 characters and the zero: the year check above keeps %d to four digits.
  char text[32];
  const int length = std::snprintf(text, sizeof text, "%s %s %2d %02d:%02d:%02d %d\n",
                                   kDays[weekdayOf(start.wallMicros)], kMonths[t.month - 1],
                                   t.day, t.hour, t.minute, t.second, int(t.year));
  return std::string(text, std::size_t(length) + 1);  // with its terminating zero
}
