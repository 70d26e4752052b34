#include "input/chart_check.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "input/chart_reader.h"
#include "input/mylib.h"
#include "input/row_moments.h"
#include "input/time_cell.h"
#include "input/warning_digest.h"

namespace {

using Kind = ChartWarning::Kind;

constexpr long long kLabelRow = 1;
constexpr long long kMinRow = 2;
constexpr long long kPlacesRow = 4;
constexpr long long kFirstDataRow = kHeaderRows + 1;

// A file of one gauge whose fields hold ';' or tabs was most likely written with another
// separator. Only the header rows and the first data rows are looked at: a separator there
// shows in every row. Until they are read, the warnings wait, because when the separator is
// found the warnings about single cells are noise ("0;100" is one cell holding text after 0)
// and are left out for the whole file.
constexpr long long kSeparatorRows = kFirstDataRow + 5;

bool blankFrom(std::u16string_view t, std::size_t i) {
  return std::all_of(t.begin() + std::min(i, t.size()), t.end(), isBlank);
}

std::size_t skipDigits(std::u16string_view t, std::size_t i) {
  while (i < t.size() && isDigit(t[i])) ++i;
  return i;
}

// Whether a cell is, apart from blanks around it, an optional sign, digits, `mark` and
// digits: "26,54" with a decimal comma, " 0.25" or ".5" with a point. Digits before the mark
// are needed when `digitsBefore`.
bool isNumberWithMark(std::u16string_view t, char16_t mark, bool digitsBefore) {
  std::size_t i = 0;
  while (i < t.size() && isBlank(t[i])) ++i;
  if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ++i;
  const std::size_t whole = skipDigits(t, i);
  if ((digitsBefore && whole == i) || whole >= t.size() || t[whole] != mark) return false;
  const std::size_t fraction = skipDigits(t, whole + 1);
  return fraction > whole + 1 && blankFrom(t, fraction);
}

bool isCellKind(Kind kind) {
  return kind == Kind::NoNumber || kind == Kind::TextAfterNumber || kind == Kind::DecimalComma;
}

// A field, counted from 1, or null when the record has no such field.
const std::u16string* fieldAt(const CsvRecord& record, int column) {
  return column >= 1 && column <= static_cast<int>(record.size()) ? &record[column - 1]
                                                                   : nullptr;
}

bool emptyOrAbsent(const CsvRecord& record, int column) {
  const std::u16string* field = fieldAt(record, column);
  return !field || field->empty();
}

// The gauges before the last columns whose header fields are all empty or absent: those
// columns make gauges nobody asked for, and their cells are not worth a word each.
int gaugesBeforeEmptyColumns(const HeaderRecords& header, int gauges) {
  int column = gauges;
  while (column >= 1 && std::all_of(header.begin(), header.end(), [column](const CsvRecord& r) {
           return emptyOrAbsent(r, column);
         }))
    --column;
  return column;
}

// How a number row converts its cells: whole numbers in the header, floats in the data.
enum class Conversion { Whole, Real };

NumberRead<double> readNumber(std::u16string_view text, Conversion conversion) {
  if (conversion == Conversion::Whole) {
    const NumberRead<std::int32_t> read = readLeadingInt(text);
    return {static_cast<double>(read.value), read.end};
  }
  const NumberRead<float> read = readLeadingFloat(text);
  return {static_cast<double>(read.value), read.end};
}

// The warning about a cell of a number row that does not read as a plain number.
std::optional<ChartWarning> cellWarning(long long row, int column, const std::u16string& text,
                                        Conversion conversion) {
  const NumberRead<double> read = readNumber(text, conversion);
  if (isNumberWithMark(text, u',', true))
    return ChartWarning{.kind = Kind::DecimalComma, .row = row, .column = column, .text = text,
                        .value = read.value};
  if (read.end == 0)
    return ChartWarning{.kind = Kind::NoNumber, .row = row, .column = column, .text = text};
  if (!blankFrom(text, read.end))
    return ChartWarning{.kind = Kind::TextAfterNumber, .row = row, .column = column,
                        .text = text, .value = read.value};
  return std::nullopt;
}

// Checks a file whose header `rows` has read; `in` is the stream it reads from. Its data rows
// come one at a time, from the reader or from whoever reads them for more than one check.
class ChartChecker {
 public:
  // `moments`, when there is a time column, reads its cells; `guess` holds the whole file's
  // encoding once one check has looked, for the others of the same read.
  ChartChecker(const ChartReader& rows, std::istream& in, TextEncoding encoding,
               const WarningSink& warn, std::optional<RowMoments> moments,
               std::optional<EncodingGuess>& guess)
      : rows_(rows),
        in_(in),
        encoding_(encoding),
        warn_(warn),
        header_(rows.headerRecords()),
        gauges_(static_cast<int>(header_[kMinRow - 1].size())),
        checked_(gaugesBeforeEmptyColumns(header_, gauges_)),
        holding_(gauges_ == 1),
        timeColumn_(moments ? moments->column().column : 0),
        moments_(std::move(moments)),
        guess_(guess) {}

  // The header's warnings come from its rows taken together, and go out in file order.
  void checkHeader() {
    for (long long row = kLabelRow; row <= kPlacesRow; ++row) checkFields(row, header_[row - 1]);
    if (checked_ < gauges_)
      pending_.push_back({.kind = Kind::TrailingEmptyColumns, .row = kLabelRow,
                          .column = checked_ + 1, .lastColumn = gauges_});
    checkLimits();
    std::stable_sort(pending_.begin(), pending_.end(), [](const auto& a, const auto& b) {
      return std::pair(a.row, a.column) < std::pair(b.row, b.column);
    });
    flush(kPlacesRow);
  }

  // One frame per data row, as the conversion makes them.
  void checkRow(const ChartRow& row) {
    ++frames_;
    if (row.fields.size() == 1 && row.fields[0].empty())
      pending_.push_back({.kind = Kind::EmptyLine, .row = row.record});
    else
      checkDataRow(row.record, row.fields);
    flush(row.record);
  }

  // After the last row: the rows that make frames, the moments of those kept in `times`.
  long long finish(RowTimes* times) {
    release();
    if (frames_ == 0) warn_(ChartWarning{.kind = Kind::NoDataRow});
    *times = {};
    if (moments_ && moments_->kept() > 0)
      *times = {moments_->kept(), *moments_->first(), *moments_->last(),
                moments_->lastInterval()};
    return frames_;
  }

  const RowMoments* moments() const { return moments_ ? &*moments_ : nullptr; }

 private:
  void checkLimits() {
    const std::vector<std::int32_t>& mins = rows_.header().minValues;
    const std::vector<std::int32_t>& maxs = rows_.header().maxValues;
    const int both = std::min<int>(checked_, static_cast<int>(maxs.size()));
    for (int column = 1; column <= both; ++column) {
      if (column == timeColumn_) continue;
      const std::int32_t min = mins[column - 1];
      const std::int32_t max = maxs[column - 1];
      if (min >= max)
        pending_.push_back({.kind = Kind::MinNotBelowMax, .row = kMinRow, .column = column,
                            .min = min, .max = max});
    }
  }

  void checkDataRow(long long row, const CsvRecord& record) {
    checkFields(row, record);
    if (timeColumn_ > int(record.size())) checkTime(row, timeColumn_, {});
    const auto extra = record.begin() + std::min<std::size_t>(gauges_, record.size());
    if (std::any_of(extra, record.end(), [](const std::u16string& f) { return !f.empty(); }))
      pending_.push_back({.kind = Kind::ExtraValues, .row = row,
                          .values = static_cast<int>(record.size()), .gauges = gauges_});
  }

  // Every field in order: its decoding, a separator, and for a gauge's cell in a number row
  // how its number reads.
  void checkFields(long long row, const CsvRecord& record) {
    for (int column = 1; column <= static_cast<int>(record.size()); ++column) {
      const std::u16string& field = record[column - 1];
      checkDecoding(row, column, field);
      checkSeparator(row, column, field);
      if (column == timeColumn_) {
        if (row >= kFirstDataRow) checkTime(row, column, field);
      } else if (row != kLabelRow && column <= checked_) {
        checkCell(row, column, field);
      }
    }
  }

  void checkCell(long long row, int column, const std::u16string& text) {
    if (row == kPlacesRow && isNumberWithMark(text, u'.', false)) {
      // A fraction where a count of decimal places belongs: the file most likely lacks a
      // header row, and one word for the row says it.
      if (!fractionalPlaces_)
        pending_.push_back({.kind = Kind::FractionalPlaces, .row = row, .column = column,
                            .text = text});
      fractionalPlaces_ = true;
      return;
    }
    const Conversion conversion = row < kFirstDataRow ? Conversion::Whole : Conversion::Real;
    if (std::optional<ChartWarning> w = cellWarning(row, column, text, conversion))
      pending_.push_back(std::move(*w));
  }

  // The moment of a data row: a row left out of the time line gets its warning.
  void checkTime(long long row, int column, const std::u16string& text) {
    switch (moments_->take(text)) {
      case RowMoments::Verdict::NoTime:
        pending_.push_back({.kind = Kind::NoTime, .row = row, .column = column, .text = text});
        return;
      case RowMoments::Verdict::NotAfter:
        pending_.push_back(
            {.kind = Kind::TimeNotAfter, .row = row, .column = column, .text = text});
        return;
      case RowMoments::Verdict::Kept:
        return;
    }
  }

  // Bytes that do not decode as UTF-8 become U+FFFD; a NUL byte is a sign of UTF-16. Once
  // per file: one such field says the whole file is in another encoding.
  void checkDecoding(long long row, int column, const std::u16string& field) {
    if (encoding_ != TextEncoding::Utf8 || notUtf8_) return;
    if (field.find_first_of(std::u16string_view(u"\uFFFD\0", 2)) == std::u16string::npos) return;
    notUtf8_ = true;
    if (!guess_) guess_ = guessWholeFile();
    const ChartWarning::Guess guess = *guess_;
    // Read as UTF-8, every UTF-16 cell holds NULs between its digits: one word says it all.
    utf16_ = guess == ChartWarning::Guess::Utf16;
    pending_.push_back({.kind = Kind::NotUtf8, .row = row, .column = column, .guess = guess});
  }

  void checkSeparator(long long row, int column, const std::u16string& field) {
    if (!holding_ || separator_) return;
    const std::size_t at = field.find_first_of(u";\t");
    if (at == std::u16string::npos) return;
    separator_ = true;
    pending_.push_back({.kind = Kind::OtherSeparator, .row = row, .column = column,
                        .text = std::u16string(1, field[at])});
  }

  // Looks at the raw bytes of the whole file, then goes on where the records stood.
  ChartWarning::Guess guessWholeFile() {
    const std::istream::pos_type resume = in_.good() ? in_.tellg() : std::istream::pos_type(-1);
    in_.clear();
    in_.seekg(0);
    const EncodingGuess guess = guessEncoding(in_);
    in_.clear();
    if (resume != std::istream::pos_type(-1))
      in_.seekg(resume);
    else
      in_.setstate(std::ios::eofbit);  // the records had ended, and stay ended
    return guess;
  }

  // Hands on the warnings of the record just checked, row `row`. Once the separator is
  // decided (found, or not in the rows looked at), the held warnings go too.
  void flush(long long row) {
    for (const ChartWarning& w : std::exchange(pending_, {})) emit(w);
    if (holding_ && (separator_ || row >= kSeparatorRows)) release();
  }

  void release() {
    holding_ = false;
    for (const ChartWarning& w : std::exchange(held_, {})) emit(w);
  }

  void emit(const ChartWarning& w) {
    if ((separator_ || utf16_) && isCellKind(w.kind)) return;
    if (holding_)
      held_.push_back(w);
    else
      warn_(w);
  }

  const ChartReader& rows_;
  std::istream& in_;
  TextEncoding encoding_;
  const WarningSink& warn_;
  const HeaderRecords& header_;
  int gauges_;    // the fields of the minimum row
  int checked_;   // the gauges before the trailing empty columns
  std::vector<ChartWarning> pending_;  // of the record being checked
  std::vector<ChartWarning> held_;     // until the separator is decided
  bool holding_;
  bool separator_ = false;
  bool notUtf8_ = false;
  bool utf16_ = false;
  bool fractionalPlaces_ = false;
  long long frames_ = 0;
  int timeColumn_;  // from 1; 0 without one
  std::optional<RowMoments> moments_;
  std::optional<EncodingGuess>& guess_;
};

}  // namespace

long long checkChartData(std::istream& in, TextEncoding encoding, const WarningSink& warn,
                         const TimeColumn* timeColumn, RowTimes* times) {
  RowTimes ignored;
  if (!times) times = &ignored;
  *times = {};
  in.clear();
  in.seekg(0);
  if (!in.good()) return 0;  // nothing can be read: nothing to say
  ChartReader rows(in, encoding);
  const WarningSink none = [](const ChartWarning&) {};
  std::optional<RowMoments> moments;
  if (timeColumn) moments.emplace(*timeColumn);
  std::optional<EncodingGuess> guess;
  ChartChecker checker(rows, in, encoding, warn ? warn : none, std::move(moments), guess);
  checker.checkHeader();
  while (const std::optional<ChartRow> row = rows.nextRow()) checker.checkRow(*row);
  return checker.finish(times);
}

namespace {

// Ways of reading a file at once while its time column is sought among the columns whose first
// data cell holds a time. A file with more such columns is surveyed alone first: a second
// read, where checking every row as many times would cost more.
constexpr std::size_t kMostFoundWays = 4;

// One way of reading the file: without a time column, or with `column` as the one.
struct Reading {
  Reading(int column, const ChartReader& rows, std::istream& in, TextEncoding encoding,
          const WarningDigest& like, std::optional<EncodingGuess>& guess)
      : column(column),
        digest(like),
        warn([this](const ChartWarning& w) { digest.add(w); }),
        checker(rows, in, encoding, warn,
                column ? std::optional(RowMoments::learning(column)) : std::nullopt, guess) {
    checker.checkHeader();
  }

  int column;
  WarningDigest digest;
  WarningSink warn;
  ChartChecker checker;
};

// A cell that keeps its column in the running to be the time column when none is named.
bool keepsFoundColumn(const CsvRecord& fields, int column) {
  if (column > int(fields.size())) return false;
  const std::optional<Moment> moment = readTimeCell(fields[column - 1]);
  return moment && moment->kind != Moment::Kind::Seconds;
}

// The ways of reading a file while its time column is sought, in the order of their columns.
class Readings {
 public:
  Readings(const ChartReader& rows, std::istream& in, TextEncoding encoding,
           const WarningDigest& like)
      : rows_(rows), in_(in), encoding_(encoding), like_(like) {}

  void add(int column) {
    all_.push_back(std::make_unique<Reading>(column, rows_, in_, encoding_, like_, guess_));
  }
  // The columns whose first data cell is a clock or a date-time, each a way of its own; false,
  // adding none, when there are more than a few: each way checks every row.
  bool addFound(const CsvRecord& fields, int columns) {
    std::vector<int> found;
    for (int column = 1; column <= columns; ++column)
      if (keepsFoundColumn(fields, column)) found.push_back(column);
    if (found.size() > kMostFoundWays) return false;
    for (int column : found) add(column);
    return true;
  }
  void dropFoundColumnsLeft(const CsvRecord& fields) {
    std::erase_if(all_, [&fields](const std::unique_ptr<Reading>& r) {
      return r->column && !keepsFoundColumn(fields, r->column);
    });
  }
  void check(const ChartRow& row) {
    for (const std::unique_ptr<Reading>& r : all_) r->checker.checkRow(row);
  }
  bool anyColumn() const {
    return std::any_of(all_.begin(), all_.end(), [](const auto& r) { return r->column != 0; });
  }
  // The first column that holds a time, else the reading without a time column; null when
  // there is neither (a named column without any time).
  Reading* chosen() const {
    for (const std::unique_ptr<Reading>& r : all_)
      if (r->column && r->checker.moments()->knowsKind()) return r.get();
    for (const std::unique_ptr<Reading>& r : all_)
      if (!r->column) return r.get();
    return nullptr;
  }

 private:
  const ChartReader& rows_;
  std::istream& in_;
  TextEncoding encoding_;
  const WarningDigest& like_;
  std::optional<EncodingGuess> guess_;
  std::vector<std::unique_ptr<Reading>> all_;  // the reading without a column first
};

// The time column as the survey tells it: its zone only for date-times.
TimeColumn surveyed(const TimeColumn& column) {
  TimeColumn c = column;
  if (c.kind != Moment::Kind::DateTime) c.zoneMinutes = std::nullopt;
  return c;
}

// Reads the data rows the ways `sought` asks for, and tells what the chosen way found. False,
// having told nothing, when the first data row holds too many columns of times to check them
// all at once.
bool readRows(ChartReader& rows, Readings& readings, const TimeColumnSought& sought,
              CheckExtent extent, CheckedChart* checked, WarningDigest* warnings) {
  using Way = TimeColumnSought::Way;
  bool stoppedEarly = false;
  for (bool first = true;; first = false) {
    if (extent == CheckExtent::ToTheTimeColumn && sought.way != Way::Named &&
        !(first && sought.way == Way::Found) && !readings.anyColumn()) {
      stoppedEarly = true;
      break;
    }
    const std::optional<ChartRow> row = rows.nextRow();
    if (!row) break;
    if (sought.way == Way::Found && first) {
      if (!readings.addFound(row->fields, columnsOf(checked->header))) return false;
    } else if (sought.way == Way::Found)
      readings.dropFoundColumnsLeft(row->fields);
    readings.check(*row);
  }
  Reading* chosen = readings.chosen();
  if (!chosen || stoppedEarly) return true;
  if (chosen->column) checked->timeColumn = surveyed(chosen->checker.moments()->column());
  checked->rows = chosen->checker.finish(&checked->times);
  *warnings = std::move(chosen->digest);
  return true;
}

// The read of a file whose time column a survey of its own found first (or found none): the
// column's one way, or the way without a column.
void readSurveyed(std::istream& in, TextEncoding encoding, CheckExtent extent,
                  CheckedChart* checked, WarningDigest* warnings) {
  in.clear();
  in.seekg(0);
  const std::optional<TimeColumn> found = surveyTimeColumn(in, encoding, std::nullopt);
  in.clear();
  in.seekg(0);
  ChartReader rows(in, encoding);
  Readings readings(rows, in, encoding, *warnings);
  readings.add(found ? found->column : 0);
  const TimeColumnSought::Way way =
      found ? TimeColumnSought::Way::Named : TimeColumnSought::Way::None;
  readRows(rows, readings, {way, {}}, extent, checked, warnings);
}

}  // namespace

CheckedChart checkChart(std::istream& in, TextEncoding encoding, const TimeColumnSought& sought,
                        CheckExtent extent, WarningDigest* warnings) {
  CheckedChart checked;
  in.clear();
  in.seekg(0);
  if (!in.good()) return checked;  // nothing can be read: the run tells
  ChartReader rows(in, encoding);
  checked.read = true;
  checked.header = rows.header();
  Readings readings(rows, in, encoding, *warnings);
  if (sought.way == TimeColumnSought::Way::Named) {
    const std::optional<int> named =
        columnNamed(checked.header, columnsOf(checked.header), sought.name);
    if (!named) {
      checked.unknownName = true;
      return checked;
    }
    readings.add(*named);
  } else {
    readings.add(0);
  }
  if (!readRows(rows, readings, sought, extent, &checked, warnings))
    readSurveyed(in, encoding, extent, &checked, warnings);
  return checked;
}
