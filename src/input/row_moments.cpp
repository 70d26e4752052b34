/*
 * Puts the moments of a time column on one clock and keeps the rows whose moments strictly rise. A
 * cell is read, may teach the column its kind or zone, and is then converted and compared with the
 * last row kept, so learning has to come before converting.
 */
#include "input/row_moments.h"

#include "base/civil_time.h"
#include "input/time_cell.h"

std::optional<std::int64_t> onColumnClock(const Moment& moment, const TimeColumn& column) {
  if (moment.kind != column.kind) return std::nullopt;
  if (moment.kind != Moment::Kind::DateTime || !column.zoneMinutes) return moment.micros;
  // A cell's own zone goes before the column's.
  const int zone = moment.zoneMinutes ? *moment.zoneMinutes : *column.zoneMinutes;
  return moment.micros - std::int64_t(zone) * 60 * kMicrosPerSecond;
}

RowMoments RowMoments::learning(int column) {
  RowMoments moments(TimeColumn{column, Moment::Kind::Seconds, {}});
  moments.learning_ = true;
  moments.knowsKind_ = false;
  return moments;
}

void RowMoments::learn(const Moment& moment) {
  if (!knowsKind_) {
    column_.kind = moment.kind;
    knowsKind_ = true;
  }
  if (column_.zoneMinutes || moment.kind != Moment::Kind::DateTime ||
      column_.kind != Moment::Kind::DateTime || !moment.zoneMinutes)
    return;
  column_.zoneMinutes = moment.zoneMinutes;
  const std::int64_t zone = std::int64_t(*moment.zoneMinutes) * 60 * kMicrosPerSecond;
  // Moments kept so far are wall-clock counts. Moving both by the same offset keeps their order
  // and leaves lastInterval_ right.
  if (first_) *first_ -= zone;
  if (last_) *last_ -= zone;
}

RowMoments::Verdict RowMoments::take(std::u16string_view cell) {
  const std::optional<Moment> moment = readTimeCell(cell);
  if (moment && learning_) learn(*moment);
  const std::optional<std::int64_t> micros =
      moment ? onColumnClock(*moment, column_) : std::nullopt;
  if (!micros) return Verdict::NoTime;
  if (last_ && *micros <= *last_) return Verdict::NotAfter;
  lastInterval_ = last_ ? *micros - *last_ : 0;
  if (!first_) first_ = micros;
  last_ = micros;
  ++kept_;
  return Verdict::Kept;
}
