/*
 * Words chart warnings in the user's language and prints them with their place in the file,
 * holding back repeats. warningText chooses the text by kind and leaves the kinds about a cell to
 * cellText, which quotes the cell shortened. Texts pass through tr before fill, so that the
 * translation decides where the arguments stand. WarningReport counts by kind as warnings arrive,
 * and finish works out from those counts how many were held back, so it has to come last.
 */
#include "ui/cli/warning_report.h"

#include "base/path_text.h"
#include "base/utf16_text.h"
#include "ui/cli/diagnostic_line.h"
#include "ui/cli/translate.h"

namespace {

using Kind = ChartWarning::Kind;

std::string number(double value) {
  char text[32];
  // %g keeps six significant digits and drops trailing zeros: 2.50 prints as 2.5.
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string notUtf8Text(ChartWarning::Guess guess) {
  switch (guess) {
    case ChartWarning::Guess::Cp932:
      return tr("the file is not UTF-8; it looks like Shift-JIS (CP932): add --encoding cp932");
    case ChartWarning::Guess::Utf16:
      return tr("the file is not UTF-8; it looks like UTF-16: save it as UTF-8");
    case ChartWarning::Guess::Unknown:
      break;
  }
  return tr("the file is not UTF-8: its text will show replacement marks");
}

// A cell as a warning quotes it: its start, when the whole would not fit on a line. A field
// may hold megabytes, and the warning is there to say which cell is meant.
std::string quotedCell(std::u16string_view cell) {
  constexpr std::size_t kQuotedUnits = 40;
  if (cell.size() <= kQuotedUnits) return wstringToString(cell);
  std::size_t end = kQuotedUnits;
  // With 39 letters and then an emoji, unit 40 is the pair's first half; dropping it leaves 39
  // whole characters.
  if (cell[end - 1] >= 0xD800 && cell[end - 1] <= 0xDBFF) --end;  // not half a pair
  return wstringToString(cell.substr(0, end)) + "…";
}

std::string cellText(const ChartWarning& w) {
  const std::string cell = quotedCell(w.text);
  switch (w.kind) {
    case Kind::NoNumber:
      return cell.empty() ? tr("an empty cell; it reads as 0")
                          : fill(tr("no number in \"{1}\"; it reads as 0"), {cell});
    case Kind::TextAfterNumber:
      return fill(tr("only the number at the start of \"{1}\" counts: it reads as {2}"),
                  {cell, number(w.value)});
    case Kind::DecimalComma:
      return fill(tr("\"{1}\" has a decimal comma and reads as {2}: write a decimal point"),
                  {cell, number(w.value)});
    case Kind::NoTime:
      return cell.empty() ? tr("an empty time cell: the row is left out")
                          : fill(tr("\"{1}\" is no time of the time column's kind: the row is "
                                    "left out"), {cell});
    case Kind::TimeNotAfter:
      return fill(tr("the time \"{1}\" is not after the row before: the row is left out"),
                  {cell});
    default:
      return fill(tr("the decimal-places row holds a fraction (\"{1}\"): is a header row "
                     "missing? Rows 2 to 4 hold minimum, maximum and decimal places"),
                  {cell});
  }
}

std::string columnsText(const ChartWarning& w) {
  // Both ends are included: columns 5 to 7 make 3 extra gauges.
  const int extra = w.lastColumn - w.column + 1;
  if (extra == 1) return tr("an empty header column at the end makes an extra gauge");
  return fill(tr("{1} empty header columns at the end make as many extra gauges"),
              {std::to_string(extra)});
}

}  // namespace

std::string warningText(const ChartWarning& w) {
  switch (w.kind) {
    case Kind::NotUtf8:
      return notUtf8Text(w.guess);
    case Kind::OtherSeparator:
      // For this kind the text holds the separator itself, not a cell.
      return w.text == u";"
                 ? tr("one single column whose fields hold ';': fields are separated by commas")
                 : tr("one single column whose fields hold tabs: fields are separated by commas");
    case Kind::MinNotBelowMax:
      return fill(tr("the minimum {1} is not below the maximum {2}: the bar cannot follow the value"),
                  {std::to_string(w.min), std::to_string(w.max)});
    case Kind::EmptyLine:
      return tr("an empty line among the data rows makes a frame that shows 0");
    case Kind::TrailingEmptyColumns:
      return columnsText(w);
    case Kind::ExtraValues:
      return fill(tr("{1} values for {2} gauges: the values past the last gauge are not shown"),
                  {std::to_string(w.values), std::to_string(w.gauges)});
    case Kind::NoDataRow:
      return tr("no data row below the four header rows: the video would hold no frame");
    // A kind without a case here or in cellText gets the decimal-places wording, so a new kind
    // needs its own case.
    default:
      return cellText(w);
  }
}

WarningReport::WarningReport(std::filesystem::path input, std::FILE* out)
    : input_(std::move(input)), out_(out) {}

std::string WarningReport::where(const ChartWarning& w) const {
  std::string at = pathText(input_);
  // Row and column count from 1; at 0 the part is left out, so a warning without either shows just
  // the path.
  if (w.row > 0) at += ", " + fill(tr("row {1}"), {std::to_string(w.row)});
  if (w.column > 0) at += ", " + fill(tr("column {1}"), {std::to_string(w.column)});
  return at;
}

void WarningReport::add(const ChartWarning& w) {
  ++total_;
  // Counted before the test, so the first three of a kind print and the fourth is only counted.
  // The kind is the array index, and the array is sized by TimeNotAfter, which must therefore stay
  // the last kind.
  if (++counts_[std::size_t(w.kind)] > kShownPerKind) return;
  std::fputs(warningLine(where(w), warningText(w)).c_str(), out_);
}

void WarningReport::add(const WarningDigest& digest) {
  for (const ChartWarning& w : digest.shown()) add(w);
  for (std::size_t kind = 0; kind < kKinds; ++kind) {
    // The loop above has already counted the shown warnings. With 10 in the digest and 3 shown, 7
    // are added here, and the kind stands at 10. This relies on the report having had no warnings
    // before the digest.
    const long long unshown = digest.count(Kind(kind)) - counts_[kind];
    counts_[kind] += unshown;
    total_ += unshown;
  }
}

void WarningReport::finish() {
  long long hidden = 0;
  // Counts of 10, 2 and 4 hide 7, 0 and 1. Without the floor at 0, the kind with 2 would take one
  // off the sum.
  for (long long count : counts_) hidden += std::max(0LL, count - kShownPerKind);
  if (hidden == 0) return;
  std::fprintf(out_, "csv2avi: %s\n",
               fill(tr("{1} warnings in all; {2} more like the ones above are not shown"),
                    {std::to_string(total_), std::to_string(hidden)})
                   .c_str());
}
