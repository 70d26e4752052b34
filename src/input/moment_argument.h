#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "input/moment.h"
#include "input/time_column.h"

// A moment the user gives for a file's time column (where the video starts or ends, the
// frame to preview), on the column's clock (see onColumnClock): in the column's own form; for
// seconds and clock columns, either of the two (1:30 is 90 s); for a date-time column, a
// date-time in any zone (without one, in the column's), or a clock time of day taken on the
// date of the first row (`firstRow`, on the column's clock). None for a moment the column's
// clock cannot place.
std::optional<std::int64_t> momentOnColumn(const Moment& moment, const TimeColumn& column,
                                           std::int64_t firstRow);
// The same from the user's text; none when it is no time either.
std::optional<std::int64_t> momentOnColumn(std::u16string_view text, const TimeColumn& column,
                                           std::int64_t firstRow);
