/*
 * Checks how a GaugeChoice picks, orders and overrides chart columns, in the header through
 * chosenHeader and in a row's values through ChosenValues. Two tables of cases drive the
 * parameterized tests, against the fixed headers kUneven and kFour. Two plain tests cover a choice
 * that names no columns: the header loses just its time column and the record stays untouched.
 * Column numbers count from 1, and a time column of 0 means none.
 */
#include "convert/gauge_choice.h"

#include <gtest/gtest.h>

#include <cmath>

#include "input/time_column.h"
#include "tests/float_bits.h"

namespace {

using Labels = std::vector<std::u16string>;
using Numbers = std::vector<std::int32_t>;

testing::AssertionResult sameHeader(const ChartHeader& got, const ChartHeader& want) {
  if (got.labels == want.labels && got.minValues == want.minValues &&
      got.maxValues == want.maxValues && got.precisions == want.precisions)
    return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "labels " << testing::PrintToString(got.labels) << ", min "
         << testing::PrintToString(got.minValues) << ", max "
         << testing::PrintToString(got.maxValues) << ", decimals "
         << testing::PrintToString(got.precisions);
}

// Rows of unequal length: three labels, three minimums, two maximums, one decimals count.
const ChartHeader kUneven{{u"a", u"b", u"c"}, {0, 1, 2}, {90, 80}, {3}};

struct HeaderCase {
  const char* name;
  GaugeChoice choice;
  int timeColumn;
  ChartHeader want;
};

void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

// The maximums end at the first chosen column without one, while a gap in the decimals before a
// later entry becomes 0. Overrides merge field by field: for column 1, {x, maximum 7} and then {y,
// 2 decimals} give y, 7 and 2, with the file's minimum 0 kept.
const HeaderCase kHeaderCases[] = {
    {"every column", {}, 0, kUneven},
    {"every column but the time column", {}, 2,
     {{u"a", u"c"}, {0, 2}, {90}, {3}}},
    {"the file's order", {{1, 2, 3}, {}}, 0, kUneven},
    // Column 3 has no maximum: the maximums end before it. Column 1's decimals stay, the
    // missing ones before it draw as 0.
    {"reversed", {{3, 2, 1}, {}}, 0,
     {{u"c", u"b", u"a"}, {2, 1, 0}, {}, {0, 0, 3}}},
    {"columns beyond the header and 0 left out", {{0, 2, 4, 1, -1}, {}}, 0,
     {{u"b", u"a"}, {1, 0}, {80, 90}, {0, 3}}},
    {"the time column left out", {{2, 1, 3}, {}}, 1,
     {{u"b", u"c"}, {1, 2}, {80}, {}}},
    {"a column twice", {{2, 2}, {}}, 0,
     {{u"b", u"b"}, {1, 1}, {80, 80}, {}}},
    {"overrides fill what the file leaves out", {{3, 1}, {{3, {u"c!", 5, 50, 1}}}}, 0,
     {{u"c!", u"a"}, {5, 0}, {50, 90}, {1, 3}}},
    {"a later override wins", {{1}, {{1, {u"x", {}, 7, {}}}, {1, {u"y", {}, {}, 2}}}}, 0,
     {{u"y"}, {0}, {7}, {2}}},
    {"overrides with every column", {{}, {{3, {{}, {}, 70, {}}}, {2, {u"B", {}, {}, {}}}}}, 0,
     {{u"a", u"B", u"c"}, {0, 1, 2}, {90, 80, 70}, {3}}},
    {"overrides of columns not chosen", {{2}, {{1, {u"x", 9, 9, 9}}, {4, {u"y", 1, 1, 1}}}}, 0,
     {{u"b"}, {1}, {80}, {}}},
};

class ChosenHeader : public testing::TestWithParam<HeaderCase> {};

TEST_P(ChosenHeader, TakesTheChosenColumnsEntriesInOrder) {
  const HeaderCase& c = GetParam();
  EXPECT_TRUE(sameHeader(chosenHeader(kUneven, c.choice, c.timeColumn), c.want));
}

// The prefix names this suite GaugeChoice/ChosenHeader, so the plain TEST below can use
// ChosenHeader without a clash of fixtures.
INSTANTIATE_TEST_SUITE_P(GaugeChoice, ChosenHeader, testing::ValuesIn(kHeaderCases));

TEST(ChosenHeader, WithoutAChoiceIsTheHeaderWithoutItsTimeColumn) {
  // Rows longer than the labels and the minimums keep their every entry too.
  const ChartHeader file{{u"t", u"a"}, {0}, {5, 6, 7}, {1, 2, 3, 4}};
  // Times 0 and 5 lie outside every row, 3 and 4 inside the longer ones alone, so each row's own
  // length matters.
  for (const int time : {0, 1, 2, 3, 4, 5})
    EXPECT_TRUE(sameHeader(chosenHeader(file, {}, time), headerWithout(file, time)))
        << "time column " << time;
}

struct ValuesCase {
  const char* name;
  GaugeChoice choice;
  int timeColumn;
  RowValues record;  // without its time cell
  RowValues want;
};

void PrintTo(const ValuesCase& c, std::ostream* os) { *os << c.name; }

const ChartHeader kFour{{u"a", u"b", u"c", u"d"}, {0, 0, 0, 0}, {9, 9, 9, 9}, {}};

// With time column 2 the record {1, 3, 0} holds columns 1, 3 and 4, so choosing 4, 1, 3 reads
// indexes 2, 0, 1. In the short record column 3 is missing, which ends the result at {1} although
// column 2 is there.
const ValuesCase kValuesCases[] = {
    {"reordered", {{4, 1, 3}, {}}, 0, {{1, 2, 3, 0}, {true, true, true, false}},
     {{0, 1, 3}, {false, true, true}}},
    {"past the time column", {{4, 1, 3}, {}}, 2, {{1, 3, 0}, {true, true, false}},
     {{0, 1, 3}, {false, true, true}}},
    {"a short record stops at its first column missing", {{1, 3, 2}, {}}, 0,
     {{1, 2}, {true, true}}, {{1}, {true}}},
    {"an empty record", {{2}, {}}, 0, {}, {}},
};

class ChosenValuesOf : public testing::TestWithParam<ValuesCase> {};

TEST_P(ChosenValuesOf, AreTheChosenColumnsValuesInOrder) {
  const ValuesCase& c = GetParam();
  ChosenValues chosen(kFour, c.choice, c.timeColumn);
  // Twice, the second time into the buffers the first left.
  for (int pass = 0; pass < 2; ++pass) {
    // choose() rewrites its argument, so each pass needs a fresh copy of the case's record.
    RowValues record = c.record;
    chosen.choose(record);
    EXPECT_EQ(record.values, c.want.values) << "pass " << pass;
    EXPECT_EQ(record.numeric, c.want.numeric) << "pass " << pass;
  }
}

INSTANTIATE_TEST_SUITE_P(GaugeChoice, ChosenValuesOf, testing::ValuesIn(kValuesCases));

TEST(ChosenValues, WithoutAChoiceLeaveTheRecordAsItIs) {
  // More values than columns, NaN and -0: every bit stays, in the record's own buffer.
  RowValues row{{1, std::nanf(""), -0.0f, 4, 5, 6}, {true, false, true, true, true, true}};
  const float* buffer = row.values.data();
  // NaN differs even from itself and -0 equals 0, so comparing floats would fail on the one and
  // miss a change of the other.
  const std::vector<std::uint32_t> bits = bitsOf(row.values);
  for (const int time : {0, 2}) {
    ChosenValues chosen(kFour, {{}, {{1, {u"x", 1, 2, 3}}}}, time);
    chosen.choose(row);
    EXPECT_EQ(row.values.data(), buffer);
    EXPECT_EQ(bitsOf(row.values), bits);
  }
  // A default-made ChosenValues, the default argument of TimedRows, must change nothing either.
  ChosenValues().choose(row);
  EXPECT_EQ(bitsOf(row.values), bits);
}

}  // namespace
