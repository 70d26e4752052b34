#pragma once
#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <string>

#include "input/chart_data.h"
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

class WarningDigest;

// Where the rows' moments are looked for: in no column, in the first column whose every data
// cell is a clock or a date-time (as surveyTimeColumn finds it), or in the column a label or a
// number names.
struct TimeColumnSought {
  enum class Way { None, Found, Named };
  Way way = Way::Found;
  std::string name;  // Named: a label, or a column number from 1
};

// How far the one read goes: to the end, or only until it is known that there is no time
// column (when neither the warnings nor the rows are wanted). A time column's moments are
// always read to the end.
enum class CheckExtent { Whole, ToTheTimeColumn };

// What one read of a chart data file tells before it is converted.
struct CheckedChart {
  bool read = false;        // the stream could be read; nothing else is told when not
  ChartHeader header;       // as read, with its time column
  bool unknownName = false; // the column sought by name is not among the columns: nothing read
  std::optional<TimeColumn> timeColumn;  // as surveyTimeColumn gives it
  long long rows = 0;       // as checkChartData counts them; 0 when the read stopped early
  RowTimes times;           // of the time column's rows, as checkChartData gives them
};

// Reads a chart data file once, from its start: its header, the time column sought and the
// warnings and rows that checkChartData gives with that column, into `warnings` in file order.
// While a column may still turn out to hold the times, the warnings of each way of reading
// the file are kept apart, each in a digest like `warnings`; the way the file turns out to be
// read gives its digest.
CheckedChart checkChart(std::istream& in, TextEncoding encoding, const TimeColumnSought& sought,
                        CheckExtent extent, WarningDigest* warnings);
