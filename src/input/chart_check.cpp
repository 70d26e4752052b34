#include "input/chart_check.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "input/chart_reader.h"
#include "input/mylib.h"
#include "input/row_moments.h"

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

// Checks a file whose header `rows` has read; `in` is the stream it reads from.
class ChartChecker {
 public:
  ChartChecker(ChartReader& rows, std::istream& in, TextEncoding encoding,
               const WarningSink& warn, const TimeColumn* timeColumn, RowTimes* times)
      : rows_(rows),
        in_(in),
        encoding_(encoding),
        warn_(warn),
        header_(rows.headerRecords()),
        gauges_(static_cast<int>(header_[kMinRow - 1].size())),
        checked_(gaugesBeforeEmptyColumns(header_, gauges_)),
        holding_(gauges_ == 1),
        timeColumn_(timeColumn ? timeColumn->column : 0),
        times_(times) {
    if (timeColumn) moments_.emplace(*timeColumn);
  }

  long long run() {
    checkHeader();
    checkDataRows();
    release();
    if (frames_ == 0) warn_(ChartWarning{.kind = Kind::NoDataRow});
    return frames_;
  }

 private:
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

  // One frame per data row, as the conversion makes them.
  void checkDataRows() {
    while (const std::optional<ChartRow> row = rows_.nextRow()) {
      ++frames_;
      if (row->fields.size() == 1 && row->fields[0].empty())
        pending_.push_back({.kind = Kind::EmptyLine, .row = row->record});
      else
        checkDataRow(row->record, row->fields);
      flush(row->record);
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

  // The moment of a data row: a row left out of the time line gets its warning; a row kept
  // counts in the times.
  void checkTime(long long row, int column, const std::u16string& text) {
    const std::optional<std::int64_t> before = moments_->last();
    switch (moments_->take(text)) {
      case RowMoments::Verdict::NoTime:
        pending_.push_back({.kind = Kind::NoTime, .row = row, .column = column, .text = text});
        return;
      case RowMoments::Verdict::NotAfter:
        pending_.push_back(
            {.kind = Kind::TimeNotAfter, .row = row, .column = column, .text = text});
        return;
      case RowMoments::Verdict::Kept:
        break;
    }
    const std::int64_t now = *moments_->last();
    RowTimes& t = *times_;
    if (t.rows++ == 0) t.first = now;
    t.lastInterval = before ? now - *before : 0;
    t.last = now;
  }

  // Bytes that do not decode as UTF-8 become U+FFFD; a NUL byte is a sign of UTF-16. Once
  // per file: one such field says the whole file is in another encoding.
  void checkDecoding(long long row, int column, const std::u16string& field) {
    if (encoding_ != TextEncoding::Utf8 || notUtf8_) return;
    if (field.find_first_of(std::u16string_view(u"\uFFFD\0", 2)) == std::u16string::npos) return;
    notUtf8_ = true;
    const ChartWarning::Guess guess = guessWholeFile();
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

  ChartReader& rows_;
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
  RowTimes* times_;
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
  return ChartChecker(rows, in, encoding, warn ? warn : none, timeColumn, times).run();
}
