#include "input/row_moments.h"

#include "base/civil_time.h"
#include "input/time_cell.h"

std::optional<std::int64_t> onColumnClock(const Moment& moment, const TimeColumn& column) {
  if (moment.kind != column.kind) return std::nullopt;
  if (moment.kind != Moment::Kind::DateTime || !column.zoneMinutes) return moment.micros;
  const int zone = moment.zoneMinutes ? *moment.zoneMinutes : *column.zoneMinutes;
  return moment.micros - std::int64_t(zone) * 60 * kMicrosPerSecond;
}

RowMoments::Verdict RowMoments::take(std::u16string_view cell) {
  const std::optional<Moment> moment = readTimeCell(cell);
  const std::optional<std::int64_t> micros =
      moment ? onColumnClock(*moment, column_) : std::nullopt;
  if (!micros) return Verdict::NoTime;
  if (last_ && *micros <= *last_) return Verdict::NotAfter;
  last_ = micros;
  return Verdict::Kept;
}
