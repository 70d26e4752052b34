#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "input/moment.h"
#include "input/time_column.h"

// A moment of a time column on the column's one clock, in microseconds: UTC for a date-time
// column with a zone, the wall clock for one without, the count itself for seconds and clock
// times. None for a moment of another kind than the column's.
std::optional<std::int64_t> onColumnClock(const Moment& moment, const TimeColumn& column);

// Takes the time cells of the data rows in file order and says which rows stand at their
// moments: a row whose cell is no time of the column's kind, or whose moment is not after the
// last row kept, is left out. The check of the file and the frames decide alike.
class RowMoments {
 public:
  enum class Verdict { Kept, NoTime, NotAfter };

  explicit RowMoments(const TimeColumn& column) : column_(column) {}

  Verdict take(std::u16string_view cell);
  // The moment of the last row kept, on the column's clock; none before the first.
  std::optional<std::int64_t> last() const { return last_; }

 private:
  TimeColumn column_;
  std::optional<std::int64_t> last_;
};
