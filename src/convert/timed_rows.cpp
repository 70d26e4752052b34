/*
 * Walks a chart's rows forward with one row of look-ahead and gives the values to draw at a frame.
 * valuesAt moves rows from after_ to before_ until after_ lies beyond the frame's moment or the
 * rows end, and valuesBetween then holds or blends the pair. Passed rows are dropped, so frames
 * must be asked in increasing order.
 */
#include "convert/timed_rows.h"

#include <cstdint>
#include <utility>

#include "convert/input_progress.h"
#include "convert/value_interpolation.h"

TimedRows::TimedRows(ChartReader& rows, const TimeColumn& column, std::int64_t rowInterval,
                     const RowGlide& glide, long long inputSize, ChosenValues chosen)
    : rows_(rows),
      column_(column.column),
      rowInterval_(rowInterval),
      moments_(column),
      glide_(glide),
      inputSize_(inputSize),
      chosen_(std::move(chosen)) {}

// Row n of rows without times: n intervals from 0, held at the last microsecond 64 bits
// count (a hundred million rows a day apart pass it).
std::int64_t TimedRows::regularMoment(std::int64_t row) const {
  std::int64_t moment = 0;
  return __builtin_mul_overflow(row, rowInterval_, &moment) ? INT64_MAX : moment;
}

TimedRows::TimedRow TimedRows::kept(std::int64_t moment, const ChartRow& row) {
  TimedRow timed{moment, row.values(), progressOf(rows_, inputSize_)};
  chosen_.choose(timed.values);
  return timed;
}

std::optional<TimedRows::TimedRow> TimedRows::readKept() {
  while (std::optional<ChartRow> row = rows_.nextRow()) {
    if (column_ == 0) return kept(regularMoment(regularRows_++), *row);
    // Must precede kept(), since the chosen columns are picked from values without the time cell.
    const std::u16string cell = takeTimeCell(row->fields, column_);
    if (moments_.take(cell) != RowMoments::Verdict::Kept) continue;
    return kept(*moments_.last(), *row);
  }
  return std::nullopt;
}

std::optional<std::vector<float>> TimedRows::valuesAt(const MomentClock& clock,
                                                      std::uint64_t frame,
                                                      const std::atomic<int>& stop) {
  // started_ tells a first row not yet looked for from rows that have ended, as after_ is empty in
  // both.
  if (!started_) {
    if (stop) return std::nullopt;
    started_ = true;
    after_ = readKept();
  }
  while (after_ && clock.reached(frame, after_->moment)) {
    if (stop) return std::nullopt;
    before_ = std::move(after_);
    // A moved-from optional still counts as full, so after_ has to be assigned before the loop
    // tests it again.
    after_ = readKept();
  }
  return valuesBetween(clock, frame);
}

std::vector<float> TimedRows::valuesBetween(const MomentClock& clock,
                                            std::uint64_t frame) const {
  if (!before_) return after_ ? after_->values.values : std::vector<float>{};
  if (!after_) return before_->values.values;
  // Unsigned: the difference of two moments far apart does not fit in a signed count.
  const std::uint64_t hole = std::uint64_t(after_->moment) - std::uint64_t(before_->moment);
  if (hole > std::uint64_t(glide_.gap)) return before_->values.values;
  // The span is not zero here: the loop in valuesAt leaves before_ reached and after_ not, so
  // after_ is later.
  const double phase = clock.phase(frame, before_->moment, after_->moment);
  return ::valuesBetween(before_->values, &after_->values, phase, glide_.interpolation);
}

int TimedRows::progress() const {
  if (before_) return before_->progress;
  return 0;
}
