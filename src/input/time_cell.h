#pragma once
#include <optional>
#include <string_view>

#include "input/moment.h"

// The moment a time cell of the chart data file holds, or none when the cell holds no time.
// Blanks (see isBlank) may surround the moment; nothing else may. The forms, whatever the
// process locale:
//  - seconds: an optional sign, digits with an optional decimal point ("12", "-0.25", ".5",
//    "5."), read exactly at any scale ("1714550400.25"); no comma, exponent, inf or nan;
//  - clock: "m:ss" or "mm:ss" (minutes 0 to 59, so "10:02" is ten minutes and two seconds,
//    not a time of day) or "h:mm:ss" with hours of any number of digits ("27:00:00" is past
//    a day), each with an optional fraction of one or more digits ("1:02:03.5"); no sign;
//  - date-time (ISO 8601): "YYYY-MM-DD", then 'T', 't' or one space, then "hh:mm",
//    "hh:mm:ss" or "hh:mm:ss.f…", then an optional zone: 'Z' or 'z', or ±hh:mm, ±hhmm, ±hh
//    (hours 00 to 23). A year of exactly 4 digits, dates that the calendar has (leap days
//    included), hours 00 to 23. The moment is the wall clock as written, the zone kept
//    beside it, not applied. A leap second (second 60) reads as the last microsecond of its
//    minute, so that the rows around it stay in order. A date without its time of day
//    ("2024-05-01") is no time: a moment of the footage's clock needs its time of day.
// Fractions past the microsecond round to the nearest one, a half up in magnitude (which may
// carry into the next second). A moment that does not fit in 64 bits of microseconds (either
// sign: its magnitude at most 2^63 - 1), or a date-time that rounds past the year 9999, is no
// time. Time linear in the cell's length, with no allocation.
std::optional<Moment> readTimeCell(std::u16string_view cell);
