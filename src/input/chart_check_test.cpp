#include "input/chart_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "input/chart_reader.h"
#include "input/mylib.h"
#include "input/time_column_cases.h"
#include "input/warning_digest.h"
#include "tests/temp_files.h"
#include "tests/test_names.h"

using Warnings = std::vector<ChartWarning>;

// Failures show the warnings field by field.
void PrintTo(const ChartWarning& w, std::ostream* os) {
  *os << "{kind " << static_cast<int>(w.kind) << ", row " << w.row << ", column " << w.column
      << ", last " << w.lastColumn << ", text \"" << wstringToString(w.text) << "\", value "
      << w.value << ", guess " << static_cast<int>(w.guess) << ", min " << w.min << ", max "
      << w.max << ", values " << w.values << ", gauges " << w.gauges << "}";
}

namespace {

using K = ChartWarning::Kind;
using G = ChartWarning::Guess;

Warnings check(const std::string& bytes, TextEncoding encoding = TextEncoding::Utf8) {
  std::istringstream in(bytes, std::ios::binary);
  Warnings warnings;
  checkChartData(in, encoding, [&warnings](const ChartWarning& w) { warnings.push_back(w); });
  return warnings;
}

// Two gauges with a clean header; cases add data rows.
const std::string kHeader = "Speed,Volt\n0,0\n100,20\n0,1\n";

// One gauge, and data rows of "1" up to and including row `lastRow`.
std::string oneGaugeFile(int lastRow) {
  std::string file = "Speed\n0\n100\n0\n";
  for (int row = 5; row <= lastRow; ++row) file += "1\n";
  return file;
}

struct CheckCase {
  const char* name;
  std::string file;
  Warnings expected;
};

const CheckCase kCheckCases[] = {
    {"clean file", kHeader + "12.5,3.7\n80,12\n", {}},
    {"clean odd numbers", "A,B,C,D\n-5,0,+0,0\n 5 ,9,1,1\n0,1,2,3\n 7.5 ,0x1.8p1,inf,-1e3\n", {}},
    {"CR LF lines", "Speed,Volt\r\n0,0\r\n100,20\r\n0,1\r\n1,2\r\n", {}},
    {"byte order mark", "\xEF\xBB\xBF" + kHeader + "5,N/A\n",
     {{.kind = K::NoNumber, .row = 5, .column = 2, .text = u"N/A"}}},
    {"byte order mark only", "\xEF\xBB\xBF", {{.kind = K::NoDataRow}}},

    {"Latin-1 label, once per file", "Caf\xE9,B\n0,0\n100,20\n0,1\n1,\xFF\n",
     {{.kind = K::NotUtf8, .row = 1, .column = 1, .guess = G::Unknown},
      {.kind = K::NoNumber, .row = 5, .column = 2, .text = u"\uFFFD"}}},
    {"bad byte in the last field", kHeader + "1,\xFF",
     {{.kind = K::NotUtf8, .row = 5, .column = 2, .guess = G::Unknown},
      {.kind = K::NoNumber, .row = 5, .column = 2, .text = u"\uFFFD"}}},

    {"places row holds fractions", "Speed,Volt\n0,0\n100,20\nx,0.5\n3, .25 \n",
     {{.kind = K::NoNumber, .row = 4, .column = 1, .text = u"x"},
      {.kind = K::FractionalPlaces, .row = 4, .column = 2, .text = u"0.5"}}},
    {"labels row missing", "0,0\n100,20\n0,1\n30.5,1.5\n26.5, 0.25\n",
     {{.kind = K::MinNotBelowMax, .row = 2, .column = 1, .min = 100, .max = 0},
      {.kind = K::MinNotBelowMax, .row = 2, .column = 2, .min = 20, .max = 1},
      {.kind = K::FractionalPlaces, .row = 4, .column = 1, .text = u"30.5"}}},
    {"maximum and places rows missing", "Speed,Volt\n0,0\n26.5, 0.25\n30.5,1.5\n",
     {{.kind = K::MinNotBelowMax, .row = 2, .column = 2, .min = 0, .max = 0},
      {.kind = K::TextAfterNumber, .row = 3, .column = 1, .text = u"26.5", .value = 26},
      {.kind = K::TextAfterNumber, .row = 3, .column = 2, .text = u" 0.25", .value = 0},
      {.kind = K::FractionalPlaces, .row = 4, .column = 1, .text = u"30.5"},
      {.kind = K::NoDataRow}}},

    {"semicolons in one column", "Speed;Volt\n0;0\n100;20\n0;1\n5;12\n",
     {{.kind = K::OtherSeparator, .row = 1, .column = 1, .text = u";"}}},
    {"tabs in one column", "Speed\tVolt\n0\t0\n100\t20\n0\t1\nN/A\t12\n",
     {{.kind = K::OtherSeparator, .row = 1, .column = 1, .text = u"\t"}}},
    {"separator found after cell warnings", "Speed\nabc\n100\n0\n1;2\n",
     {{.kind = K::OtherSeparator, .row = 5, .column = 1, .text = u";"}}},
    {"semicolon with two gauges", "km;h,V\n0,0\n100,20\n0,1\n1;5,2\n",
     {{.kind = K::TextAfterNumber, .row = 5, .column = 1, .text = u"1;5", .value = 1}}},
    {"semicolon first in the tenth record", oneGaugeFile(9) + "1;2\n",
     {{.kind = K::OtherSeparator, .row = 10, .column = 1, .text = u";"}}},
    {"semicolon first in the eleventh record", oneGaugeFile(10) + "1;2\n",
     {{.kind = K::TextAfterNumber, .row = 11, .column = 1, .text = u"1;2", .value = 1}}},
    {"semicolon far below the header", oneGaugeFile(30) + "1;2\n",
     {{.kind = K::TextAfterNumber, .row = 31, .column = 1, .text = u"1;2", .value = 1}}},

    {"decimal commas", "Speed,Volt\n0,0\n\"100,5\",20\n0,1\n\"26,54\",\" -3,5 \"\n",
     {{.kind = K::DecimalComma, .row = 3, .column = 1, .text = u"100,5", .value = 100},
      {.kind = K::DecimalComma, .row = 5, .column = 1, .text = u"26,54", .value = 26},
      {.kind = K::DecimalComma, .row = 5, .column = 2, .text = u" -3,5 ", .value = -3}}},
    {"comma without digits after is text", kHeader + "\"26,\",\"a,5\"\n",
     {{.kind = K::TextAfterNumber, .row = 5, .column = 1, .text = u"26,", .value = 26},
      {.kind = K::NoNumber, .row = 5, .column = 2, .text = u"a,5"}}},

    {"no number", "A,B,C\nx,0,0\n99999999999,9,9\n0,,1\nN/A,  ,1e39\n",
     {{.kind = K::NoNumber, .row = 2, .column = 1, .text = u"x"},
      {.kind = K::MinNotBelowMax, .row = 2, .column = 1, .min = 0, .max = 0},
      {.kind = K::NoNumber, .row = 3, .column = 1, .text = u"99999999999"},
      {.kind = K::NoNumber, .row = 4, .column = 2, .text = u""},
      {.kind = K::NoNumber, .row = 5, .column = 1, .text = u"N/A"},
      {.kind = K::NoNumber, .row = 5, .column = 2, .text = u"  "},
      {.kind = K::NoNumber, .row = 5, .column = 3, .text = u"1e39"}}},
    {"text after number", "A,B\n-2.5,0\n1e3,100\n1km,2\n12km,7.5 \n",
     {{.kind = K::TextAfterNumber, .row = 2, .column = 1, .text = u"-2.5", .value = -2},
      {.kind = K::TextAfterNumber, .row = 3, .column = 1, .text = u"1e3", .value = 1},
      {.kind = K::TextAfterNumber, .row = 4, .column = 1, .text = u"1km", .value = 1},
      {.kind = K::TextAfterNumber, .row = 5, .column = 1, .text = u"12km", .value = 12}}},

    {"minimum not below maximum", "A,B,C\n10,5,-3\n10,20,-7\n0,0,0\n1,2,3\n",
     {{.kind = K::MinNotBelowMax, .row = 2, .column = 1, .min = 10, .max = 10},
      {.kind = K::MinNotBelowMax, .row = 2, .column = 3, .min = -3, .max = -7}}},
    {"maximum absent", "A,B\n0,50\n100\n0,0\n1,2\n", {}},

    {"empty lines amid the data", kHeader + "1,2\n\n3,4\r\n\r\n5,6\n",
     {{.kind = K::EmptyLine, .row = 6}, {.kind = K::EmptyLine, .row = 8}}},
    {"empty line is the only data row", "A\n0\n9\n0\n\n", {{.kind = K::EmptyLine, .row = 5}}},

    {"trailing empty columns", "A,B,,\n0,0,,\n100,100,,\n0,0,,\n1,2,,\n3,4\n",
     {{.kind = K::TrailingEmptyColumns, .row = 1, .column = 3, .lastColumn = 4}}},
    {"trailing empty column, rows shorter", "A,B,\n0,0,\n100,100\n0,0\n1,2,\n",
     {{.kind = K::TrailingEmptyColumns, .row = 1, .column = 3, .lastColumn = 3}}},
    {"empty column between gauges", "A,,B\n0,,0\n100,,100\n0,,0\n1,2,3\n",
     {{.kind = K::NoNumber, .row = 2, .column = 2, .text = u""},
      {.kind = K::MinNotBelowMax, .row = 2, .column = 2, .min = 0, .max = 0},
      {.kind = K::NoNumber, .row = 3, .column = 2, .text = u""},
      {.kind = K::NoNumber, .row = 4, .column = 2, .text = u""}}},

    {"extra values", kHeader + "1,2,3\n1,2,\n1,2,,x\n",
     {{.kind = K::ExtraValues, .row = 5, .values = 3, .gauges = 2},
      {.kind = K::ExtraValues, .row = 7, .values = 4, .gauges = 2}}},

    {"header only", kHeader, {{.kind = K::NoDataRow}}},
    {"header only, no final break", "A\n0\n9\n0", {{.kind = K::NoDataRow}}},
    {"two rows", "A\n0\n", {{.kind = K::NoDataRow}}},
    {"empty file", "", {{.kind = K::NoDataRow}}},
    {"two bytes", "A\n", {{.kind = K::NoDataRow}}},
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class CheckTable : public testing::TestWithParam<CheckCase> {};

TEST_P(CheckTable, WarnsInFileOrder) {
  EXPECT_EQ(check(GetParam().file), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(ChartCheck, CheckTable, testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return testNameOf(info.param.name); });

// 速度,電圧 in CP932: 91 AC 93 78, 93 64 88 B3.
const std::string kCp932File = "\x91\xAC\x93\x78,\x93\x64\x88\xB3\n0,0\n100,20\n0,1\n1,N/A\n";

TEST(ChartCheck, Cp932FileIsNotUtf8UnlessReadAsCp932) {
  EXPECT_EQ(check(kCp932File),
            (Warnings{{.kind = K::NotUtf8, .row = 1, .column = 1, .guess = G::Cp932},
                      {.kind = K::NoNumber, .row = 5, .column = 2, .text = u"N/A"}}));
  EXPECT_EQ(check(kCp932File, TextEncoding::Cp932),
            (Warnings{{.kind = K::NoNumber, .row = 5, .column = 2, .text = u"N/A"}}));
}

// CP932 labels whose bytes pass for UTF-8 when read only by lead byte and the count of
// trail bytes: 燹院 (E0 9F 89 40) as an overlong form, 恝院 (ED A0 89 40) as a surrogate,
// U+E04E (a user-defined character) with 亜 (F0 8F 88 9F) as an overlong 4-byte form.
TEST(ChartCheck, Cp932LabelsThatPassForUtf8AreNotUtf8) {
  for (const std::string label :
       {"\xE0\x9F\x89\x40", "\xED\xA0\x89\x40", "\xF0\x8F\x88\x9F"}) {
    const std::string file = "Speed," + label + "\n0,0\n100,20\n0,1\n1,2\n";
    EXPECT_EQ(check(file),
              (Warnings{{.kind = K::NotUtf8, .row = 1, .column = 2, .guess = G::Cp932}}))
        << wstringToString(decodeCp932(label));
    EXPECT_EQ(check(file, TextEncoding::Cp932), Warnings{});
  }
}

std::string utf16le(std::string_view ascii) {
  std::string bytes;
  for (char c : ascii) bytes += {c, '\0'};
  return bytes;
}

Warnings notUtf8Of(const Warnings& warnings) {
  Warnings notUtf8;
  for (const ChartWarning& w : warnings)
    if (w.kind == K::NotUtf8) notUtf8.push_back(w);
  return notUtf8;
}

// Read as UTF-8, a UTF-16 file splits at the low bytes of commas and line ends; its fields
// hold NUL bytes, and with a byte order mark two bytes that do not decode. The word about the
// encoding stands for every cell: none of them gets its own.
TEST(ChartCheck, Utf16FileIsNotUtf8) {
  const std::string text = utf16le("Speed,Volt\n0,0\n100,20\n0,1\n5,6\nkm,N/A\n");
  for (const std::string& file : {"\xFF\xFE" + text, text}) {
    const Warnings warnings = check(file);
    EXPECT_EQ(notUtf8Of(warnings),
              (Warnings{{.kind = K::NotUtf8, .row = 1, .column = 1, .guess = G::Utf16}}));
    for (const ChartWarning& w : warnings)
      EXPECT_TRUE(w.kind != K::NoNumber && w.kind != K::TextAfterNumber &&
                  w.kind != K::DecimalComma)
          << "row " << w.row << ", column " << w.column;
    EXPECT_EQ(notUtf8Of(check(file, TextEncoding::Cp932)), Warnings{});
  }
}

TEST(ChartCheck, ReadsFromTheStartWhereverTheStreamStands) {
  std::istringstream in(kHeader + "1,N/A\n", std::ios::binary);
  while (in.get() != std::istream::traits_type::eof()) {
  }
  Warnings warnings;
  checkChartData(in, TextEncoding::Utf8, [&warnings](const ChartWarning& w) {
    warnings.push_back(w);
  });
  EXPECT_EQ(warnings, (Warnings{{.kind = K::NoNumber, .row = 5, .column = 2, .text = u"N/A"}}));
}

TEST(ChartCheck, UnreadableStreamGivesNoWarning) {
  TempDir dir;
  std::ifstream missing(dir / "missing.csv", std::ios::binary);
  int warnings = 0;
  checkChartData(missing, TextEncoding::Utf8, [&warnings](const ChartWarning&) { ++warnings; });
  EXPECT_EQ(warnings, 0);
}

TEST(ChartCheck, HugeFieldIsOneCell) {
  const std::string huge(1 << 20, 'x');
  EXPECT_EQ(check(kHeader + "1," + huge + "\n"),
            (Warnings{{.kind = K::NoNumber, .row = 5, .column = 2,
                       .text = std::u16string(huge.begin(), huge.end())}}));
}

// The check counts the rows that make frames, as the conversion does: an empty line amid the
// data makes one, the line after the last line break none.
TEST(ChartCheck, CountsTheRowsThatMakeFrames) {
  const struct {
    std::string file;
    long long frames;
  } cases[] = {
      {kHeader, 0},
      {kHeader + "1,2\n3,4\n", 2},
      {kHeader + "1,2\n3,4", 2},
      {kHeader + "1,2\n\n3,4\n", 3},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.file, std::ios::binary);
    EXPECT_EQ(checkChartData(in, TextEncoding::Utf8, {}), c.frames) << c.file;
  }
}

}  // namespace

namespace {

// A time column's cells are moments, never a gauge's numbers: a row that is no time or not
// after the one before is left out with its warning, the others give the times.
TEST(ChartCheck, ReadsATimeColumnsCellsAsMoments) {
  const std::string file =
      "time,Speed\n,0\n,100\n,0\n"
      "10:00:00,1\n"
      "10:00:00.5,2\n"
      "late,3\n"
      "10:00:00.5,4\n"
      "10:00:02,5\n"
      "\n"
      "10:00:09,x\n";
  std::istringstream in(file, std::ios::binary);
  Warnings warnings;
  RowTimes times;
  const TimeColumn column{1, Moment::Kind::Clock, {}};
  const long long rows = checkChartData(
      in, TextEncoding::Utf8, [&warnings](const ChartWarning& w) { warnings.push_back(w); },
      &column, &times);
  EXPECT_EQ(rows, 7);
  EXPECT_EQ(warnings, (Warnings{
                          {.kind = K::NoTime, .row = 7, .column = 1, .text = u"late"},
                          {.kind = K::TimeNotAfter, .row = 8, .column = 1, .text = u"10:00:00.5"},
                          {.kind = K::EmptyLine, .row = 10},
                          {.kind = K::NoNumber, .row = 11, .column = 2, .text = u"x"},
                      }));
  constexpr std::int64_t kTen = 10 * 3600 * 1'000'000LL;
  EXPECT_EQ(times, (RowTimes{4, kTen, kTen + 9'000'000, 7'000'000}));
}

}  // namespace

namespace {

// A file in memory that counts the bytes it hands out, one at a time.
class ByteCounter : public std::streambuf {
 public:
  explicit ByteCounter(std::string bytes) : bytes_(std::move(bytes)) {}
  long long handedOut = 0;

 protected:
  int_type underflow() override {
    if (at_ >= bytes_.size()) return traits_type::eof();
    ++handedOut;
    setg(&bytes_[at_], &bytes_[at_], &bytes_[at_] + 1);
    ++at_;
    return traits_type::to_int_type(bytes_[at_ - 1]);
  }
  pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode) override {
    const off_type now = off_type(at_) - (egptr() - gptr());
    const off_type to = (dir == std::ios_base::beg ? 0 : dir == std::ios_base::cur ? now
                                                                                   : off_type(bytes_.size())) + off;
    return seekpos(pos_type(to), std::ios_base::in);
  }
  pos_type seekpos(pos_type pos, std::ios_base::openmode) override {
    if (pos < 0 || std::size_t(pos) > bytes_.size()) return pos_type(off_type(-1));
    at_ = std::size_t(pos);
    setg(nullptr, nullptr, nullptr);
    return pos;
  }

 private:
  std::string bytes_;
  std::size_t at_ = 0;
};

// One read of the file finds the column the survey finds, and with it the warnings, rows and
// moments that the check of the file with that column gives, in the same order. A named
// column without any time is a failure before any warning: its read gives none.
TEST(ChartCheck, OneReadFindsTheTimeColumnAndWarnsAsTheSurveyAndTheCheckDo) {
  using Way = TimeColumnSought::Way;
  for (const TimeColumnCase& c : timeColumnCases()) {
    SCOPED_TRACE(c.name);
    std::istringstream surveyed(c.file, std::ios::binary), checkedApart(c.file, std::ios::binary);
    const std::optional<TimeColumn> column = surveyTimeColumn(surveyed, TextEncoding::Utf8, c.named);
    Warnings apart;
    RowTimes times;
    const long long rows = checkChartData(
        checkedApart, TextEncoding::Utf8, [&apart](const ChartWarning& w) { apart.push_back(w); },
        column ? &*column : nullptr, &times);

    ByteCounter file(c.file);
    std::istream once(&file);
    WarningDigest digest(1000);
    const TimeColumnSought sought =
        c.named ? TimeColumnSought{Way::Named, std::to_string(*c.named)} : TimeColumnSought{};
    const CheckedChart checked =
        checkChart(once, TextEncoding::Utf8, sought, CheckExtent::Whole, &digest);
    // Each byte once; those of a byte order mark's place twice, as the reader looks for one.
    // A file with many columns of times is surveyed before it is checked.
    EXPECT_LE(file.handedOut, c.reads * (std::ssize(c.file) + 3));
    EXPECT_TRUE(checked.read);
    std::istringstream header(c.file, std::ios::binary);
    EXPECT_EQ(checked.header.labels, ChartReader(header, TextEncoding::Utf8).header().labels);
    EXPECT_EQ(checked.timeColumn, column);
    if (c.named && !column) {
      EXPECT_EQ(digest.total(), 0);
      continue;
    }
    EXPECT_EQ(digest.shown(), apart);
    EXPECT_EQ(checked.rows, rows);
    EXPECT_EQ(checked.times, times);
  }
}

// Only the warnings past the first few of their kind are counted without being kept, so that
// a file of a million such rows holds no more memory than one of a hundred.
TEST(ChartCheck, OneReadKeepsTheFirstWarningsOfEachKindAndCountsTheRest) {
  std::string file = "time,A\n,0\n,100\n,0\n";
  for (int row = 0; row < 50; ++row) file += "10:00:0" + std::to_string(row % 2) + ",x\n";
  std::istringstream in(file, std::ios::binary);
  WarningDigest digest(2);
  const CheckedChart checked =
      checkChart(in, TextEncoding::Utf8, {}, CheckExtent::Whole, &digest);
  EXPECT_EQ(checked.timeColumn, (TimeColumn{1, Moment::Kind::Clock, {}}));
  EXPECT_EQ(checked.rows, 50);
  EXPECT_EQ(digest.shown(), (Warnings{
                                {.kind = K::NoNumber, .row = 5, .column = 2, .text = u"x"},
                                {.kind = K::NoNumber, .row = 6, .column = 2, .text = u"x"},
                                {.kind = K::TimeNotAfter, .row = 7, .column = 1,
                                 .text = u"10:00:00"},
                                {.kind = K::TimeNotAfter, .row = 8, .column = 1,
                                 .text = u"10:00:01"},
                            }));
  EXPECT_EQ(digest.count(K::NoNumber), 50);
  EXPECT_EQ(digest.count(K::TimeNotAfter), 48);
  EXPECT_EQ(digest.total(), 98);
}

// Quiet, a read that finds no time column stops there: nothing else is wanted of the file.
TEST(ChartCheck, OneReadStopsWhereNoTimeColumnIsLeftWhenAskedTo) {
  using Way = TimeColumnSought::Way;
  const std::string file = "A,B\n0,0\n9,9\n0,0\n1,2\n3,4\n5,6\n";
  const struct {
    TimeColumnSought sought;
    long long rows;  // 0: the read stopped before the end
  } cases[] = {
      {{Way::Found, {}}, 0},
      {{Way::None, {}}, 0},
      {{Way::Named, "B"}, 3},
  };
  for (const auto& c : cases) {
    std::istringstream in(file, std::ios::binary);
    WarningDigest digest(3);
    const CheckedChart checked =
        checkChart(in, TextEncoding::Utf8, c.sought, CheckExtent::ToTheTimeColumn, &digest);
    EXPECT_EQ(checked.rows, c.rows) << int(c.sought.way);
    EXPECT_EQ(checked.header.labels, (std::vector<std::u16string>{u"A", u"B"}));
  }
}

}  // namespace
