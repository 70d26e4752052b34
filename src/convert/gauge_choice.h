#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "input/chart_data.h"
#include "input/row_values.h"

// What a style says in place of a column's header rows, for files one cannot or should not
// edit. An entry left out keeps the file's.
struct HeaderOverride {
  std::optional<std::u16string> label;
  std::optional<std::int32_t> minValue;
  std::optional<std::int32_t> maxValue;
  std::optional<std::int32_t> precision;

  bool operator==(const HeaderOverride&) const = default;
};

// Which columns of a chart data file become gauges, in which order, and what replaces their
// header rows. The default is every column but the time column, in the file's order, as the
// header says.
struct GaugeChoice {
  // File columns from 1, in the order the gauges are drawn; empty: every column but the
  // time column. A column the header does not have, or the time column, is left out.
  std::vector<int> columns;
  // By file column from 1.
  std::vector<std::pair<int, HeaderOverride>> overrides;

  bool operator==(const GaugeChoice&) const = default;
};

// The header of the gauges as drawn: the entries of the chosen columns (see GaugeChoice), in
// order, with the overrides applied; `timeColumn` is the file's time column from 1, 0 when
// there is none. An empty choice keeps every column but the time column, so that without
// overrides this is headerWithout(file, timeColumn). Each header row is a list of its own and
// stays as short as the file leaves it: a label or decimal-places count missing before one
// that is present reads as the missing one draws (empty text, 0), while the minimums and the
// maximums end at the first gauge that has none, as the gauges drawn end there.
ChartHeader chosenHeader(const ChartHeader& file, const GaugeChoice& choice, int timeColumn);

// The values of a record for the chosen gauges, made once per run from the same file header,
// choice and time column as chosenHeader. Default: every value as it is.
class ChosenValues {
 public:
  ChosenValues() = default;
  ChosenValues(const ChartHeader& file, const GaugeChoice& choice, int timeColumn);

  // Replaces a record's values (its time cell already taken out) by the chosen gauges'
  // values in order, up to the first chosen column the record does not have, as a file of
  // only those columns gives them. With an empty choice the row stays untouched.
  void choose(RowValues& row);

 private:
  bool everyValue_ = true;
  std::vector<std::size_t> fields_;  // per gauge, where its value stands in the record
  RowValues spare_;                  // the buffers the next record's values go into
};
