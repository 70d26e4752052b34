#include "input/time_column.h"

#include <gtest/gtest.h>

#include <sstream>

#include "input/moment_argument.h"
#include "input/row_moments.h"
#include "input/time_column_cases.h"

namespace {

using Kind = Moment::Kind;

constexpr std::int64_t kSecond = 1'000'000;
constexpr std::int64_t kHour = 3600 * kSecond;
// 2024-05-01 00:00 on the wall clock, in microseconds since 1970-01-01 00:00.
constexpr std::int64_t kMay1 = 1'714'521'600 * kSecond;

std::optional<TimeColumn> survey(const std::string& file, std::optional<int> column) {
  std::istringstream in(file, std::ios::binary);
  return surveyTimeColumn(in, TextEncoding::Utf8, column);
}

TEST(TimeColumn, IsFoundWhenEveryCellIsAClockOrADateTime) {
  for (const TimeColumnCase& c : timeColumnCases())
    EXPECT_EQ(survey(c.file, c.named), c.column) << c.name;
}

TEST(TimeColumn, IsNamedByItsLabelOrItsNumber) {
  const ChartHeader header{{u"time", u"速度", u"2"}, {0, 0, 0}, {}, {}};
  EXPECT_EQ(columnNamed(header, 3, "time"), 1);
  EXPECT_EQ(columnNamed(header, 3, "速度"), 2);
  EXPECT_EQ(columnNamed(header, 3, "2"), 3);  // a label before a number
  EXPECT_EQ(columnNamed(header, 3, "1"), 1);
  EXPECT_EQ(columnNamed(header, 3, "4"), std::nullopt);
  EXPECT_EQ(columnNamed(header, 3, "0"), std::nullopt);
  EXPECT_EQ(columnNamed(header, 3, "Time"), std::nullopt);
}

TEST(TimeColumn, IsNoGauge) {
  const ChartHeader header{{u"t", u"a", u"b"}, {0, 1, 2}, {9, 8, 7}, {1}};
  const ChartHeader without = headerWithout(header, 1);
  EXPECT_EQ(without.labels, (std::vector<std::u16string>{u"a", u"b"}));
  EXPECT_EQ(without.minValues, (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(without.maxValues, (std::vector<std::int32_t>{8, 7}));
  EXPECT_TRUE(without.precisions.empty());
  CsvRecord row{u"a", u"10:00", u"c"};
  EXPECT_EQ(takeTimeCell(row, 2), u"10:00");
  EXPECT_EQ(row, (CsvRecord{u"a", u"c"}));
  EXPECT_EQ(takeTimeCell(row, 5), u"");
  EXPECT_EQ(row.size(), 2u);
}

// Rows stand at their moments in order; the others are left out, and the order goes on from
// the last row kept.
TEST(RowMoments, KeepOnlyRowsAfterTheLastOneKept) {
  RowMoments moments(TimeColumn{1, Kind::DateTime, 540});
  using V = RowMoments::Verdict;
  const std::pair<const char16_t*, V> cells[] = {
      {u"2024-05-01T10:00:00+09:00", V::Kept},
      {u"2024-05-01T01:00:00.5Z", V::Kept},      // half a second later, told in UTC
      {u"2024-05-01T10:00:00.5", V::NotAfter},  // read in the file's zone: the same moment
      {u"10:00:01", V::NoTime},                 // a clock in a column of date-times
      {u"", V::NoTime},
      {u"2024-05-01T09:59:59+09:00", V::NotAfter},
      {u"2024-05-01T10:00:02+09:00", V::Kept},
  };
  int row = 0;
  for (const auto& [cell, verdict] : cells) EXPECT_EQ(moments.take(cell), verdict) << "row " << ++row;
  EXPECT_EQ(moments.last(), kMay1 + kHour + 2 * kSecond);
}

TEST(MomentArgument, IsReadOnTheColumnsClock) {
  const TimeColumn zoned{1, Kind::DateTime, 540};
  const TimeColumn wall{1, Kind::DateTime, {}};
  const TimeColumn seconds{1, Kind::Seconds, {}};
  const TimeColumn clock{1, Kind::Clock, {}};
  const std::int64_t first = kMay1 + 23 * kHour + 30 * 60 * kSecond;  // 08:30 on May 2 at +09:00
  struct Case {
    const char16_t* text;
    TimeColumn column;
    std::optional<std::int64_t> moment;
  };
  const Case cases[] = {
      {u"2024-05-02T08:31:00+09:00", zoned, first + 60 * kSecond},
      {u"2024-05-01T23:31:00Z", zoned, first + 60 * kSecond},
      {u"2024-05-02T08:31:00", zoned, first + 60 * kSecond},  // in the column's zone
      {u"08:31:00", zoned, first + 60 * kSecond},             // on the first row's date there
      {u"12.5", zoned, std::nullopt},
      {u"2024-05-02T08:31:00Z", wall, kMay1 + 32 * kHour + 31 * 60 * kSecond},
      {u"08:31:00", wall, kMay1 + 32 * kHour + 31 * 60 * kSecond},  // the first row's wall day
      {u"1:30", seconds, 90 * kSecond},
      {u"-2.5", seconds, -2'500'000},
      {u"2024-05-02T08:31:00Z", seconds, std::nullopt},
      {u"95", clock, 95 * kSecond},
      {u"nonsense", clock, std::nullopt},
      {u"2562047788:00:54", zoned, std::nullopt},  // a clock past any date
  };
  for (const Case& c : cases)
    EXPECT_EQ(momentOnColumn(c.text, c.column, c.column.zoneMinutes ? first : first + 9 * kHour),
              c.moment)
        << "kind " << int(c.column.kind) << ", zone " << c.column.zoneMinutes.value_or(-1);
}

}  // namespace
