#pragma once
#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "input/chart_data.h"
#include "input/moment.h"
#include "input/parseCSV.h"
#include "input/text_encoding.h"

// The column of a chart data file that holds each row's moment: it is no gauge. Its cells
// are of one kind (the first time cell's); a date-time column without a zone in some cells
// reads them in the zone of the file's first cell that has one.
struct TimeColumn {
  int column = 0;  // of the file, from 1
  Moment::Kind kind = Moment::Kind::Seconds;
  std::optional<int> zoneMinutes;
  friend bool operator==(const TimeColumn&, const TimeColumn&) = default;
};

// The column named `name` among the labels (the first header row): a label as written, else
// a column number from 1 up to `columns`. None when neither.
std::optional<int> columnNamed(const ChartHeader& header, int columns, std::string_view name);
// The columns a chart has: the longer of its label and minimum rows.
int columnsOf(const ChartHeader& header);

// The header and a data row as the gauges take them, without the time column `column` (0:
// no time column, nothing left out).
ChartHeader headerWithout(const ChartHeader& header, int column);
// Takes the time cell out of a data row; empty when the row is shorter.
std::u16string takeTimeCell(CsvRecord& fields, int column);

// Reads the data rows of a file from its start for the time column: `column` (from 1) when
// the user named one, else the first column whose every data cell is a clock or a date-time
// (never one of plain numbers, which are a gauge's). Gives the column with the kind of its
// first time cell and the zone of its first zoned cell; none when no column is one (an
// unnamed column), or when the named column holds no time cell at all. A column found
// without being named stops being a candidate at its first other cell, so a file without
// such a column is read no further than its first data row.
std::optional<TimeColumn> surveyTimeColumn(std::istream& in, TextEncoding encoding,
                                           std::optional<int> column);
