#include "convert/gauge_choice.h"

#include <algorithm>
#include <utility>

#include "input/time_column.h"

namespace {

template <typename T>
std::optional<T> entryOf(const std::vector<T>& list, int column) {
  if (column < 1 || column > int(list.size())) return std::nullopt;
  return list[std::size_t(column) - 1];
}

// The longest header row: every column any of them reaches.
int reachedColumns(const ChartHeader& file) {
  return int(std::max({file.labels.size(), file.minValues.size(), file.maxValues.size(),
                       file.precisions.size()}));
}

// The file columns drawn, in order. An empty choice takes every column a header row reaches,
// so that every entry of the file's rows stays; a column chosen must have a label or a
// minimum, as the columns the command line names do.
std::vector<int> chosenColumns(const ChartHeader& file, const GaugeChoice& choice,
                               int timeColumn) {
  std::vector<int> columns;
  if (choice.columns.empty()) {
    for (int c = 1; c <= reachedColumns(file); ++c)
      if (c != timeColumn) columns.push_back(c);
    return columns;
  }
  const int known = columnsOf(file);
  for (const int c : choice.columns)
    if (c >= 1 && c <= known && c != timeColumn) columns.push_back(c);
  return columns;
}

// What the overrides say of `column`; a later entry for the same column wins.
HeaderOverride overrideOf(const GaugeChoice& choice, int column) {
  HeaderOverride merged;
  for (const auto& [c, o] : choice.overrides) {
    if (c != column) continue;
    if (o.label) merged.label = o.label;
    if (o.minValue) merged.minValue = o.minValue;
    if (o.maxValue) merged.maxValue = o.maxValue;
    if (o.precision) merged.precision = o.precision;
  }
  return merged;
}

// Gauge `gauge`'s entry of a row where a missing entry draws as `missing` does: the entries
// missing before it take that value.
template <typename T>
void putAt(std::vector<T>& row, std::size_t gauge, const std::optional<T>& entry,
           const T& missing) {
  if (!entry) return;
  row.resize(gauge, missing);
  row.push_back(*entry);
}

// Gauge `gauge`'s entry of a range row, which ends at the first gauge without one.
void putRangeAt(std::vector<std::int32_t>& row, std::size_t gauge,
                const std::optional<std::int32_t>& entry) {
  if (entry && row.size() == gauge) row.push_back(*entry);
}

}  // namespace

ChartHeader chosenHeader(const ChartHeader& file, const GaugeChoice& choice, int timeColumn) {
  ChartHeader chosen;
  const std::vector<int> columns = chosenColumns(file, choice, timeColumn);
  for (std::size_t g = 0; g < columns.size(); ++g) {
    const int c = columns[g];
    const HeaderOverride o = overrideOf(choice, c);
    putAt(chosen.labels, g, o.label ? o.label : entryOf(file.labels, c), std::u16string());
    putRangeAt(chosen.minValues, g, o.minValue ? o.minValue : entryOf(file.minValues, c));
    putRangeAt(chosen.maxValues, g, o.maxValue ? o.maxValue : entryOf(file.maxValues, c));
    putAt(chosen.precisions, g, o.precision ? o.precision : entryOf(file.precisions, c),
          std::int32_t(0));
  }
  return chosen;
}

ChosenValues::ChosenValues(const ChartHeader& file, const GaugeChoice& choice, int timeColumn)
    : everyValue_(choice.columns.empty()) {
  // A record's values come without the time cell: the columns after it stand one earlier.
  for (const int c : chosenColumns(file, choice, timeColumn))
    fields_.push_back(std::size_t(c) - (timeColumn > 0 && c > timeColumn ? 2 : 1));
}

void ChosenValues::choose(RowValues& row) {
  if (everyValue_) return;
  spare_.values.clear();
  spare_.numeric.clear();
  for (const std::size_t at : fields_) {
    if (at >= row.values.size()) break;
    spare_.values.push_back(row.values[at]);
    spare_.numeric.push_back(row.numeric[at]);
  }
  // The record's own buffers become the spare ones: nothing is allocated once they are large
  // enough.
  std::swap(row, spare_);
}
