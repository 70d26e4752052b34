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
  // Of column `column` (from 1), whose kind and zone are not known yet: learns them from the
  // cells as surveyTimeColumn does, the kind from the first time cell and the zone from the
  // first zoned cell of that kind. Its verdicts and moments are those of a RowMoments told
  // them from the start: until a zone is known every cell kept has none, so their order does
  // not depend on it, and the moments kept so far move to UTC once it is.
  static RowMoments learning(int column);

  Verdict take(std::u16string_view cell);
  // The moment of the last row kept, on the column's clock; none before the first.
  std::optional<std::int64_t> last() const { return last_; }
  // The moment of the first row kept; none before it.
  std::optional<std::int64_t> first() const { return first_; }
  // From the row kept before the last one to the last; 0 for one row.
  std::int64_t lastInterval() const { return lastInterval_; }
  long long kept() const { return kept_; }
  // The column as it is known so far: its kind only once a cell held a time.
  const TimeColumn& column() const { return column_; }
  bool knowsKind() const { return knowsKind_; }

 private:
  void learn(const Moment& moment);

  TimeColumn column_;
  bool learning_ = false;
  bool knowsKind_ = true;
  std::optional<std::int64_t> first_;
  std::optional<std::int64_t> last_;
  std::int64_t lastInterval_ = 0;
  long long kept_ = 0;
};
