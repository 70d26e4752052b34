#include "input/moment_argument.h"

#include "base/civil_time.h"
#include "input/time_cell.h"

namespace {

std::int64_t zoneMicros(const std::optional<int>& zone) {
  return zone ? std::int64_t(*zone) * 60 * kMicrosPerSecond : 0;
}

// The first microsecond of the day `moment` (on the column's clock) falls on, in the
// column's zone, as wall clock.
std::int64_t dayOf(std::int64_t moment, const TimeColumn& column) {
  const std::int64_t wall = moment + zoneMicros(column.zoneMinutes);
  const CivilTime day = civilOf(wall);
  return daysFromCivil(day.year, day.month, day.day) * kMicrosPerDay;
}

}  // namespace

std::optional<std::int64_t> momentOnColumn(const Moment& moment, const TimeColumn& column,
                                           std::int64_t firstRow) {
  using Kind = Moment::Kind;
  if (column.kind != Kind::DateTime)
    return moment.kind == Kind::DateTime ? std::nullopt : std::optional(moment.micros);
  switch (moment.kind) {
    case Kind::Seconds:
      return std::nullopt;
    case Kind::Clock: {
      // A clock of millions of hours lies past any date a column can hold.
      std::int64_t placed = 0;
      if (__builtin_add_overflow(dayOf(firstRow, column), moment.micros, &placed) ||
          __builtin_sub_overflow(placed, zoneMicros(column.zoneMinutes), &placed))
        return std::nullopt;
      return placed;
    }
    case Kind::DateTime:
      if (!column.zoneMinutes) return moment.micros;  // a zone the rows lack means nothing
      return moment.micros - zoneMicros(moment.zoneMinutes ? moment.zoneMinutes
                                                           : column.zoneMinutes);
  }
  return std::nullopt;
}

std::optional<std::int64_t> momentOnColumn(std::u16string_view text, const TimeColumn& column,
                                           std::int64_t firstRow) {
  const std::optional<Moment> moment = readTimeCell(text);
  if (!moment) return std::nullopt;
  return momentOnColumn(*moment, column, firstRow);
}
