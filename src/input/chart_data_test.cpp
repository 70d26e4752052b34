/*
 * Checks the header reading of a chart data file as separate calls on one stream: removeBOM goes
 * first, its answer is handed to readHeaderRows, and what that call echoes and returns is compared
 * with the table. The order matters, since both calls take bytes from the same stream. Two further
 * tests check that parseCSV can go on from where the header ended, and how recordValues turns
 * texts into floats.
 */
#include "input/chart_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "tests/test_names.h"

namespace {

struct HeaderCase {
  const char* name;
  std::string file;
  std::u16string echo;
  ChartHeader header;
};

// Numbers drop their fraction toward zero (-3.5 gives -3), and 1e3 gives 1, while the echo keeps
// the text. "A\n5\n" echoes one more bare line break than "A\n5": after the final break a third
// record is still read, and it has no field.
const HeaderCase kHeaderCases[] = {
    {"with byte order mark", "\xEF\xBB\xBF" "A,B\n0,-20\n100,50\n1,0\n",
     u"BOMあり\nA,B,\n0,-20,\n100,50,\n1,0,\n",
     {{u"A", u"B"}, {0, -20}, {100, 50}, {1, 0}}},
    {"without mark", "A,B\n0,-20\n100,50\n1,0\n", u"A,B,\n0,-20,\n100,50,\n1,0,\n",
     {{u"A", u"B"}, {0, -20}, {100, 50}, {1, 0}}},
    {"quoted label with comma", "\"km,h\",x\n0,0\n1,1\n0,0\n", u"km,h,x,\n0,0,\n1,1,\n0,0,\n",
     {{u"km,h", u"x"}, {0, 0}, {1, 1}, {0, 0}}},
    {"trailing comma adds a gauge", "A\n0,\n9\n0\n", u"A,\n0,,\n9,\n0,\n",
     {{u"A"}, {0, 0}, {9}, {0}}},
    {"empty minimum row", "A\n\n9\n0\n", u"A,\n,\n9,\n0,\n", {{u"A"}, {0}, {9}, {0}}},
    {"fractions and blanks echo as written", "A\n  12.7,-3.5\n1e3\n2\n",
     u"A,\n  12.7,-3.5,\n1e3,\n2,\n", {{u"A"}, {12, -3}, {1}, {2}}},
    {"two rows, no final break", "A\n5", u"A,\n5,\n", {{u"A"}, {5}, {}, {}}},
    {"two rows, final break", "A\n5\n", u"A,\n5,\n\n", {{u"A"}, {5}, {}, {}}},
    {"empty file", "", u"", {}},
    {"two bytes", "A\n", u"", {}},
};

void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class HeaderTable : public testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderTable, FillsListsAndEchoesRowsIntoTheLog) {
  const HeaderCase& c = GetParam();
  std::u16string log;
  std::istringstream in(c.file, std::ios::binary);
  const bool bom = removeBOM(in);
  const ChartHeader h = readHeaderRows(in, bom, [&log](std::u16string_view piece) { log += piece; });
  EXPECT_EQ(log, c.echo);
  EXPECT_EQ(h.labels, c.header.labels);
  EXPECT_EQ(h.minValues, c.header.minValues);
  EXPECT_EQ(h.maxValues, c.header.maxValues);
  EXPECT_EQ(h.precisions, c.header.precisions);
}

INSTANTIATE_TEST_SUITE_P(ChartData, HeaderTable, testing::ValuesIn(kHeaderCases),
                         [](const auto& info) { return testNameOf(info.param.name); });

TEST(HeaderRows, StreamStandsAtTheFirstDataRow) {
  std::istringstream in("A\n0\n10\n1\n7.5\n", std::ios::binary);
  readHeaderRows(in, false, [](std::u16string_view) {});
  EXPECT_EQ(parseCSV(in), (CsvRecord{u"7.5"}));
}

TEST(RecordValues, OneFloatPerFieldNeitherPaddedNorCut) {
  // Texts that are no number give 0 but keep their place, so 7.5 stays at index 3.
  EXPECT_EQ(recordValues({u"5", u"", u"abc", u"7.5"}),
            (std::vector<float>{5.0f, 0.0f, 0.0f, 7.5f}));
  EXPECT_TRUE(recordValues({}).empty());
  EXPECT_EQ(recordValues({u""}), (std::vector<float>{0.0f}));
}

}  // namespace
