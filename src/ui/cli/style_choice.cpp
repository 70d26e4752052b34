/*
 * Turns a style request and a data file's header into the columns to draw, their header overrides
 * and their looks. The style's entries are first matched to columns, with a warning for each one
 * left out. They then give the column order, which a --gauges list replaces, and the looks are
 * laid out along the final order at the end. Columns count from 1 throughout. NamedEntry points
 * into the request's style file, which must therefore stay unchanged while chooseStyle runs.
 */
#include "ui/cli/style_choice.h"

#include <algorithm>

#include "base/utf16_text.h"
#include "input/time_column.h"
#include "ui/cli/clock_plan.h"
#include "ui/cli/translate.h"

namespace {

// A [[gauge]] entry with the column it names, and the place it asks for among the entries.
struct NamedEntry {
  const StyleGauge* entry;
  int column;
  std::int64_t place;
};

std::string columnText(const ChartHeader& file, int column) {
  // Column 1 has its label at index 0. A column beyond the labels is shown with empty quotes.
  const std::size_t at = std::size_t(column - 1);
  const std::string label = at < file.labels.size() ? wstringToString(file.labels[at]) : "";
  return fill("{1} (\"{2}\")", {std::to_string(column), label});
}

// The column an entry names; none, with a warning, when that is no gauge's.
std::optional<int> columnOfEntry(const StyleGauge& g, const ChartHeader& file, int timeColumn,
                                 std::vector<StyleWarning>* warnings) {
  const int columns = columnsOf(file);
  // An entry that gives a number is looked up against an empty header, so that a label which
  // happens to read like that number cannot match.
  const std::optional<int> found =
      g.columnIsNumber ? columnNamed(ChartHeader{}, columns, g.column)
                       : columnNamed(file, columns, g.column);
  if (!found) {
    warnings->push_back({g.line, fill(tr("column = {1} names no column of the data file, "
                                         "whose columns are {2}; the entry is left out"),
                                      {g.column, labelList(file)})});
  } else if (*found == timeColumn) {
    warnings->push_back({g.line, fill(tr("column {1} holds the rows' times and is no gauge; "
                                         "the entry is left out"),
                                      {columnText(file, *found)})});
    return std::nullopt;
  }
  // Still empty when the name was not found: that branch only adds its warning.
  return found;
}

// The entries that name a column no entry before them named.
std::vector<NamedEntry> namedEntries(const StyleFile& style, const ChartHeader& file,
                                     int timeColumn, std::vector<StyleWarning>* warnings) {
  std::vector<NamedEntry> named;
  for (const StyleGauge& g : style.gauges) {
    const std::optional<int> column = columnOfEntry(g, file, timeColumn, warnings);
    if (!column) continue;
    // Columns are compared, not spellings, so an entry by label and one by number meet here. An
    // entry with `show = false` claims its column as well.
    const auto before = std::find_if(named.begin(), named.end(),
                                     [&](const NamedEntry& n) { return n.column == *column; });
    if (before != named.end()) {
      warnings->push_back({g.line, fill(tr("column {1} has its entry on line {2} already; "
                                           "this one is left out"),
                                        {columnText(file, *column),
                                         std::to_string(before->entry->line)})});
      continue;
    }
    // The size is read before this entry is added, so the first gets 1. Entries left out take no
    // place: after one kept and one dropped entry, the next gets 2.
    named.push_back({&g, *column, g.order.value_or(std::int64_t(named.size()) + 1)});
  }
  return named;
}

// The style's order: its shown entries by place, then every column no entry names.
std::vector<int> styleOrder(std::vector<NamedEntry> named, int columns, int timeColumn) {
  // `named` is a copy, so the caller's list keeps the order of the style file.
  std::stable_sort(named.begin(), named.end(),
                   [](const NamedEntry& a, const NamedEntry& b) { return a.place < b.place; });
  std::vector<int> order;
  // A hidden entry is skipped here but stays in `named`, which keeps the loop below from adding
  // its column again.
  for (const NamedEntry& n : named)
    if (n.entry->show) order.push_back(n.column);
  for (int column = 1; column <= columns; ++column) {
    const bool isNamed = std::any_of(named.begin(), named.end(),
                                     [&](const NamedEntry& n) { return n.column == column; });
    // With timeColumn 0 no column is held back, as the loop starts at 1.
    if (!isNamed && column != timeColumn) order.push_back(column);
  }
  return order;
}

// The columns --gauges names, in its order; none and the reason when one is no gauge's or
// is named twice.
std::optional<std::vector<int>> listedColumns(const std::vector<std::string>& names,
                                              const ChartHeader& file, int timeColumn,
                                              std::string* err) {
  std::vector<int> columns;
  for (const std::string& name : names) {
    const std::optional<int> column = columnNamed(file, columnsOf(file), name);
    // In these returns the comma operator sets *err first and then yields the empty result.
    if (!column)
      return *err = fill(tr("--gauges {1} names no column; the columns are {2}"),
                         {name, labelList(file)}), std::nullopt;
    if (*column == timeColumn)
      return *err = fill(tr("--gauges {1}: column {2} holds the rows' times and is no gauge"),
                         {name, columnText(file, *column)}), std::nullopt;
    // A column drawn twice would be one gauge in two places, never what was meant.
    if (std::find(columns.begin(), columns.end(), *column) != columns.end())
      return *err = fill(tr("--gauges {1}: column {2} is named twice"),
                         {name, columnText(file, *column)}), std::nullopt;
    columns.push_back(*column);
  }
  return columns;
}

// Each drawn gauge's look: the defaults under its entry's, the --colour over both.
void chooseLooks(const StyleRequest& request, const std::vector<NamedEntry>& named,
                 ChosenStyle* chosen) {
  GaugeLook defaults;
  if (request.file) defaults = request.file->defaults.over(defaults);
  // Set here for gauges without an entry, and again in the loop, where an entry's own colour would
  // otherwise cover it.
  if (request.colour) defaults.colours.sector = *request.colour;
  // Filled before the early return, so that --colour also works without a style file.
  chosen->colours = defaults.colours;
  if (!request.file) return;
  // looks[i] belongs to choice.columns[i], so the columns must be final before this runs.
  for (const int column : chosen->choice.columns) {
    const auto entry = std::find_if(named.begin(), named.end(),
                                    [&](const NamedEntry& n) { return n.column == column; });
    // The entry's look holds even for a column it hides, when --gauges brings that column back.
    GaugeLook look = entry == named.end() ? defaults : entry->entry->look.over(defaults);
    if (request.colour) look.colours.sector = *request.colour;
    chosen->looks.push_back(std::move(look));
  }
}

}  // namespace

std::optional<ChosenStyle> chooseStyle(const StyleRequest& request, const ChartHeader& file,
                                       int timeColumn, std::string* err) {
  ChosenStyle chosen;
  std::vector<NamedEntry> named;
  if (request.file) {
    chosen.warnings = request.file->warnings;
    named = namedEntries(*request.file, file, timeColumn, &chosen.warnings);
    // The parser's warnings and those about columns are merged by line; on the same line the
    // parser's come first.
    std::stable_sort(chosen.warnings.begin(), chosen.warnings.end(),
                     [](const StyleWarning& a, const StyleWarning& b) { return a.line < b.line; });
    // Hidden entries pass their overrides on too, so a column that --gauges names keeps its label
    // and range from the style.
    for (const NamedEntry& n : named)
      if (n.entry->header != HeaderOverride{})
        chosen.choice.overrides.emplace_back(n.column, n.entry->header);
    chosen.choice.columns = styleOrder(named, columnsOf(file), timeColumn);
  }
  if (!request.gauges.empty()) {
    std::optional<std::vector<int>> listed = listedColumns(request.gauges, file, timeColumn, err);
    if (!listed) return std::nullopt;
    // Only the columns are replaced; the overrides and warnings from the style file stay.
    chosen.choice.columns = std::move(*listed);
  }
  // An empty list is an error only if a style or --gauges was given. With neither, the list is
  // left empty on purpose and stands for every column.
  if ((request.file || !request.gauges.empty()) && chosen.choice.columns.empty())
    return *err = tr("the style leaves out every column: there is no gauge to draw"),
           std::nullopt;
  chooseLooks(request, named, &chosen);
  return chosen;
}
