#pragma once
#include <cstdint>
#include <functional>
#include <istream>
#include <string>

#include "input/encoding_guess.h"
#include "input/text_encoding.h"
#include "input/time_column.h"

// Things in a chart data file that convert without complaint but probably not as the user
// meant. Checking reads the file on its own and changes nothing about how it converts.
struct ChartWarning {
  enum class Kind {
    NotUtf8,             // a field holds bytes that do not decode; `guess` says what it looks like
    FractionalPlaces,    // the decimal-places row holds fractions: a header row is probably missing
    OtherSeparator,      // one single column whose fields hold ';' or tabs: `text` is the separator
    DecimalComma,        // a field that is a number with a decimal comma ("26,54" reads as 26)
    NoNumber,            // a cell that holds no number (read as 0); `text` is the cell
    TextAfterNumber,     // a cell with text after its number (only the number counts); `text`
    MinNotBelowMax,      // a gauge's minimum is not below its maximum: `min`, `max`
    EmptyLine,           // an empty line amid the data rows (it makes a frame of one 0)
    TrailingEmptyColumns, // empty header columns at the end of a row make extra gauges
    ExtraValues,         // a data row holds more values than there are gauges: `values`, `gauges`
    NoDataRow,           // no data row at all: the video would hold no frame
    NoTime,              // a time column's cell that is no time of the column's kind: `text`
    TimeNotAfter,        // a row whose moment is not after the row before it: `text`
  };
  using Guess = EncodingGuess;

  Kind kind;
  long long row = 0;  // record of the file, from 1; 0 when the warning is about the whole file
  int column = 0;     // field, from 1; 0 when the warning is about the whole row
  int lastColumn = 0; // TrailingEmptyColumns: the last of the empty columns
  // The cell as read (NoNumber, TextAfterNumber, DecimalComma, FractionalPlaces, NoTime,
  // TimeNotAfter); the separator (OtherSeparator).
  std::u16string text{};
  double value = 0;     // TextAfterNumber, DecimalComma: the number the conversion reads
  Guess guess = Guess::Unknown;  // NotUtf8
  std::int64_t min = 0;  // MinNotBelowMax: the gauge's minimum and maximum as converted
  std::int64_t max = 0;
  int values = 0;     // ExtraValues: the values the row holds
  int gauges = 0;     // ExtraValues: the gauges the chart has

  friend bool operator==(const ChartWarning&, const ChartWarning&) = default;
};

using WarningSink = std::function<void(const ChartWarning&)>;

// Reads a whole chart data file, from its start, by the rules of the conversion, and hands
// each warning to `warn` in file order (by row, then column; a warning about a whole row
// after those about its cells, and NoDataRow last). Memory does not grow with the file.
// Never fails; an unreadable stream gives no warning. Returns the data rows that make frames
// (as the conversion counts them: a record without any field makes none).
//
// Cells are looked at only in the gauges' columns, and not in trailing empty columns, which
// get their one warning. When a file of one gauge is found to use another separator, its
// NoNumber, TextAfterNumber and DecimalComma warnings are left out: every row would have one.
//
// With a time column, its cells are read as moments (the rows that are no time or not after
// the one before are left out, each with its warning), never as a gauge's numbers; `times`
// receives the moments of the rows kept.
struct RowTimes {
  long long rows = 0;            // rows kept at their moments
  std::int64_t first = 0;        // the first's and the last's moments, on the column's clock
  std::int64_t last = 0;
  std::int64_t lastInterval = 0; // from the row before the last to the last; 0 for one row
  friend bool operator==(const RowTimes&, const RowTimes&) = default;
};
long long checkChartData(std::istream& in, TextEncoding encoding, const WarningSink& warn,
                         const TimeColumn* timeColumn = nullptr, RowTimes* times = nullptr);
