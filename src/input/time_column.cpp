/*
 * Finds the column that holds each row's moment and separates it from the gauges' columns. The
 * survey reads the data rows from the start of the stream, feeds each cell to its column's
 * Candidate and returns the leftmost survivor that showed a time. The other functions look a
 * column up by label or number and cut it out of headers and rows.
 */
#include "input/time_column.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "base/utf16_text.h"
#include "input/chart_reader.h"
#include "input/time_cell.h"

namespace {

// Columns count from 1; 0 or a column past the end of a shorter list changes nothing.
template <typename T>
void eraseAt(std::vector<T>& list, int column) {
  if (column >= 1 && column <= int(list.size())) list.erase(list.begin() + (column - 1));
}

// A column still in the running to be the time column, and what it has shown so far.
struct Candidate {
  bool alive = true;
  std::optional<Moment::Kind> kind;
  std::optional<int> zone;

  // Takes one data cell; `named` columns may hold plain seconds and cells that are no time.
  void take(const std::u16string& cell, bool named) {
    const std::optional<Moment> moment = readTimeCell(cell);
    // One such cell rules out an unnamed column for good; a named one just skips cells that are no
    // time.
    if (!moment || (!named && moment->kind == Moment::Kind::Seconds)) {
      alive = named;
      return;
    }
    if (!kind) kind = moment->kind;
    // Cells of another kind give no zone. A zone of 0 (Z) counts as found, so later zones don't
    // replace it.
    if (!zone && moment->kind == *kind) zone = moment->zoneMinutes;
  }
};

std::optional<TimeColumn> columnOf(int column, const Candidate& c) {
  if (!c.alive || !c.kind) return std::nullopt;
  return TimeColumn{column, *c.kind, c.kind == Moment::Kind::DateTime ? c.zone : std::nullopt};
}

}  // namespace

int columnsOf(const ChartHeader& header) {
  return int(std::max(header.labels.size(), header.minValues.size()));
}

std::optional<int> columnNamed(const ChartHeader& header, int columns, std::string_view name) {
  const std::u16string label = stringToWstring(name);
  // Labels go first, so a label "2" on column 3 wins over column number 2.
  const auto found = std::find(header.labels.begin(), header.labels.end(), label);
  if (found != header.labels.end()) return int(found - header.labels.begin()) + 1;
  int number = 0;
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
  if (ec != std::errc{} || end != name.data() + name.size() || number < 1 || number > columns)
    return std::nullopt;
  return number;
}

ChartHeader headerWithout(const ChartHeader& header, int column) {
  ChartHeader without = header;
  eraseAt(without.labels, column);
  eraseAt(without.minValues, column);
  eraseAt(without.maxValues, column);
  eraseAt(without.precisions, column);
  return without;
}

std::u16string takeTimeCell(CsvRecord& fields, int column) {
  if (column < 1 || column > int(fields.size())) return {};
  std::u16string cell = std::move(fields[column - 1]);
  fields.erase(fields.begin() + (column - 1));
  return cell;
}

std::optional<TimeColumn> surveyTimeColumn(std::istream& in, TextEncoding encoding,
                                           std::optional<int> column) {
  // Clears an end-of-file left by an earlier read, which could make the seek fail.
  in.clear();
  in.seekg(0);
  if (!in.good()) return std::nullopt;
  ChartReader rows(in, encoding);
  const int columns = column ? *column : columnsOf(rows.header());
  std::vector<Candidate> candidates(columns);
  Candidate unnamed;
  unnamed.alive = false;
  // The list ends at the named column, which must be at least 1; all before it are switched off.
  if (column) std::fill(candidates.begin(), candidates.end() - 1, unnamed);
  while (std::optional<ChartRow> row = rows.nextRow()) {
    bool anyAlive = false;
    for (int c = 0; c < columns; ++c) {
      Candidate& candidate = candidates[c];
      if (!candidate.alive) continue;
      // A row too short for the column counts as an empty cell.
      candidate.take(c < int(row->fields.size()) ? row->fields[c] : std::u16string{}, bool(column));
      anyAlive = anyAlive || candidate.alive;
    }
    if (!anyAlive) return std::nullopt;
  }
  for (int c = 0; c < columns; ++c)
    if (std::optional<TimeColumn> found = columnOf(c + 1, candidates[c])) return found;
  return std::nullopt;
}
