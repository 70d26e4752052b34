#pragma once
#include <array>
#include <functional>
#include <istream>
#include <optional>
#include <string_view>

#include "input/chart_data.h"
#include "input/parseCSV.h"
#include "input/row_values.h"
#include "input/text_encoding.h"

// Receives the echo of the header rows, one piece at a time.
using LogSink = std::function<void(std::u16string_view)>;

// The header rows of a chart data file as read, records 1 to 4: labels, minimum, maximum,
// decimal places. A row that was not read is an empty record.
inline constexpr int kHeaderRows = 4;
using HeaderRecords = std::array<CsvRecord, kHeaderRows>;

// One data row: a record of the file that holds at least one field.
struct ChartRow {
  long long record = 0;  // where it is: every record read counts, from 1; the header is 1 to 4
  CsvRecord fields;

  RowValues values() const { return rowValuesOf(fields); }
};

// Reads a chart data file from a binary stream as the conversion reads it: the byte order
// mark and the four header rows, then one data row at a time. Holds the stream, never more
// than one record of it: memory does not grow with the file.
class ChartReader {
 public:
  // Reads, from where `in` stands (the file's start), the byte order mark and up to four
  // header rows, each only while the stream is good. Echoes to `log`, when there is one,
  // "BOMあり\n" after a byte order mark, then every row read as its field texts each
  // followed by ",", and "\n". Fields are decoded from `encoding`.
  ChartReader(std::istream& in, TextEncoding encoding, const LogSink& log = {});

  const HeaderRecords& headerRecords() const { return headerRecords_; }
  // The header rows as the gauges take them: numbers are whole (safe_stoi), one per field.
  const ChartHeader& header() const { return header_; }

  // The next data row, or none at the end of the input. A record without any field (what
  // follows a final line break) is no row; an empty line is a row of one empty field.
  std::optional<ChartRow> nextRow();

  // Whether the end of the input was met: no record follows.
  bool atEnd() const { return !in_.good(); }
  // Bytes of the stream read so far, from its start; -1 at the end of the input, where the
  // stream cannot tell.
  long long position() const;

 private:
  CsvRecord readRecord();

  std::istream& in_;
  TextEncoding encoding_;
  long long records_ = 0;  // records read, the header rows included
  HeaderRecords headerRecords_;
  ChartHeader header_;
};
