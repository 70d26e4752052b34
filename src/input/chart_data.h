#pragma once
#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "input/parseCSV.h"

// The four header rows of a chart data file, one entry per gauge (column). Rows that were
// not read leave their list empty.
struct ChartHeader {
  std::vector<std::u16string> labels;     // row 1, as written
  std::vector<std::int32_t> minValues;    // row 2: value at which a gauge's bar is empty
  std::vector<std::int32_t> maxValues;    // row 3: value at which it is full
  std::vector<std::int32_t> precisions;   // row 4: decimal places of the value text
};

// Receives the echo of the header rows, one piece at a time.
using LogSink = std::function<void(std::u16string_view)>;

// Reads up to four header rows from a stream that stands just past the byte order mark, each
// row only while the stream is good. Echoes "BOMあり\n" when `hadBOM`, then every row read as
// its field texts each followed by ",", and "\n". Fields are decoded from `encoding`.
ChartHeader readHeaderRows(std::istream& in, bool hadBOM, const LogSink& log,
                           TextEncoding encoding = TextEncoding::Utf8);

// The values of one data row: one float per field, in column order, neither padded nor cut.
std::vector<float> recordValues(const CsvRecord& record);
