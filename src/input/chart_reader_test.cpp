/*
 * Runs ChartReader over small in-memory files and compares the header as texts and as whole
 * numbers, the echo, the data rows with their record numbers, and the position. Two tables carry
 * the bulk of the cases, one for headers and one for rows; a row case is read until nextRow gives
 * none. Separate tests cover header rows that were not read, reading without a log, and the byte
 * count. The reader refers to its stream, so the stream is declared first and outlives it.
 */
#include "input/chart_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "tests/float_bits.h"
#include "tests/test_names.h"

namespace {

// 速度 is 91 AC 93 78 in CP932.
const std::string kCp932Speed = "\x91\xAC\x93\x78";

struct HeaderCase {
  const char* name;
  std::string file;
  std::u16string echo;
  ChartHeader header;
  TextEncoding encoding = TextEncoding::Utf8;
};

// The last case shows what the default encoding makes of CP932 bytes: 91, AC and 93 cannot start a
// UTF-8 character, so each becomes U+FFFD, and 78 is a plain x.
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
    {"CP932 label", kCp932Speed + ",km\n0,0\n100,20\n0,1\n", u"速度,km,\n0,0,\n100,20,\n0,1,\n",
     {{u"速度", u"km"}, {0, 0}, {100, 20}, {0, 1}}, TextEncoding::Cp932},
    {"CP932 after a byte order mark", "\xEF\xBB\xBF" + kCp932Speed + "\n0\n9\n0\n",
     u"BOMあり\n速度,\n0,\n9,\n0,\n", {{u"速度"}, {0}, {9}, {0}}, TextEncoding::Cp932},
    {"CP932 read as UTF-8", kCp932Speed + "\n0\n9\n0\n", u"\uFFFD\uFFFD\uFFFDx,\n0,\n9,\n0,\n",
     {{u"\uFFFD\uFFFD\uFFFDx"}, {0}, {9}, {0}}},
};

void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class HeaderTable : public testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderTable, FillsListsAndEchoesRowsIntoTheLog) {
  const HeaderCase& c = GetParam();
  std::u16string log;
  std::istringstream in(c.file, std::ios::binary);
  const ChartReader reader(in, c.encoding, [&log](std::u16string_view piece) { log += piece; });
  const ChartHeader& h = reader.header();
  EXPECT_EQ(log, c.echo);
  EXPECT_EQ(h.labels, c.header.labels);
  EXPECT_EQ(h.minValues, c.header.minValues);
  EXPECT_EQ(h.maxValues, c.header.maxValues);
  EXPECT_EQ(h.precisions, c.header.precisions);
  // The label texts are held twice, as the first header record and as the header's labels, and
  // must agree.
  EXPECT_EQ(reader.headerRecords()[0], c.header.labels);
}

INSTANTIATE_TEST_SUITE_P(ChartReader, HeaderTable, testing::ValuesIn(kHeaderCases),
                         [](const auto& info) { return testNameOf(info.param.name); });

TEST(ChartReader, HeaderRecordsHoldTheTextsAsRead) {
  std::istringstream in("A,B\n  12.7,x\n1e3\n\"2,5\"\n", std::ios::binary);
  const ChartReader reader(in, TextEncoding::Utf8);
  EXPECT_EQ(reader.headerRecords(),
            (HeaderRecords{CsvRecord{u"A", u"B"}, {u"  12.7", u"x"}, {u"1e3"}, {u"2,5"}}));
  // The whole numbers come from the same texts: "  12.7" loses its blanks and fraction, and "x"
  // counts as 0.
  EXPECT_EQ(reader.header().minValues, (std::vector<std::int32_t>{12, 0}));
}

TEST(ChartReader, HeaderRowsNotReadAreEmptyRecords) {
  // The end is met while reading "5", which has no line break after it, so the third and fourth
  // rows are never tried.
  std::istringstream in("A\n5", std::ios::binary);
  const ChartReader reader(in, TextEncoding::Utf8);
  EXPECT_EQ(reader.headerRecords(), (HeaderRecords{CsvRecord{u"A"}, {u"5"}, {}, {}}));
}

TEST(ChartReader, WithoutLogEchoesNothingAndReadsTheSame) {
  std::istringstream in("\xEF\xBB\xBF" "A\n0\n10\n1\n7.5\n", std::ios::binary);
  ChartReader reader(in, TextEncoding::Utf8);
  // The mark is taken off even when there is no log to tell; were it left in, the label would not
  // be a plain A.
  EXPECT_EQ(reader.header().labels, (std::vector<std::u16string>{u"A"}));
  EXPECT_EQ(reader.header().maxValues, (std::vector<std::int32_t>{10}));
  const std::optional<ChartRow> row = reader.nextRow();
  ASSERT_TRUE(row);
  EXPECT_EQ(row->fields, (CsvRecord{u"7.5"}));
}

// A data row as expected: where it is, its fields, its values and which of them are numbers.
struct ExpectedRow {
  long long record;
  CsvRecord fields;
  std::vector<float> values;
  // Runs parallel to values and tells a 0 that was written from a 0 that stands for a text without
  // a number.
  std::vector<bool> numeric;
};

struct RowCase {
  const char* name;
  std::string file;
  std::vector<ExpectedRow> rows;
  TextEncoding encoding = TextEncoding::Utf8;
};

// Each is a complete header of four rows, so the text added after it starts at record 5.
const std::string kOneGauge = "A\n0\n10\n0\n";
const std::string kTwoGauges = "A,B\n0,0\n10,10\n0,0\n";

// An empty line is a row of one empty field and takes a number, while what follows the final line
// break is no row. A line break in quotes stays inside its record, so the next one is 6, not 7.
// Trailing text does not spoil a number: 7km gives 7, and " 0x10" gives 16. nan and inf keep their
// values and 1e999 gives 0, yet all three are marked as not numeric.
const RowCase kRowCases[] = {
    {"final line break", kOneGauge + "1\n2\n",
     {{5, {u"1"}, {1}, {true}}, {6, {u"2"}, {2}, {true}}}},
    {"no final line break", kOneGauge + "1\n2",
     {{5, {u"1"}, {1}, {true}}, {6, {u"2"}, {2}, {true}}}},
    {"final CR LF", "A\r\n0\r\n10\r\n0\r\n1\r\n2\r\n",
     {{5, {u"1"}, {1}, {true}}, {6, {u"2"}, {2}, {true}}}},
    {"final CR", "A\r0\r10\r0\r1\r2\r", {{5, {u"1"}, {1}, {true}}, {6, {u"2"}, {2}, {true}}}},
    {"empty line amid the data is a row", kTwoGauges + "1,2\n\n3,x\n",
     {{5, {u"1", u"2"}, {1, 2}, {true, true}},
      {6, {u""}, {0}, {false}},
      {7, {u"3", u"x"}, {3, 0}, {true, false}}}},
    {"empty CR LF lines amid the data", kOneGauge + "1\r\n\r\n\r\n4\r\n",
     {{5, {u"1"}, {1}, {true}}, {6, {u""}, {0}, {false}}, {7, {u""}, {0}, {false}},
      {8, {u"4"}, {4}, {true}}}},
    {"empty last line is a row", kOneGauge + "1\n\n",
     {{5, {u"1"}, {1}, {true}}, {6, {u""}, {0}, {false}}}},
    {"empty line as the only row", kOneGauge + "\n", {{5, {u""}, {0}, {false}}}},
    {"line break in quotes is one record", kTwoGauges + "\"1\n2\",3\n4,5\n",
     {{5, {u"1\n2", u"3"}, {1, 3}, {true, true}}, {6, {u"4", u"5"}, {4, 5}, {true, true}}}},
    {"values and numbers", kOneGauge + "12.5,,abc,nan,inf,1e999,7km,-0,\" 0x10\"\n",
     {{5, {u"12.5", u"", u"abc", u"nan", u"inf", u"1e999", u"7km", u"-0", u" 0x10"},
       {12.5f, 0, 0, NAN, INFINITY, 0, 7, -0.0f, 16},
       {true, false, false, false, false, false, true, true, true}}}},
    {"more fields than gauges", kOneGauge + "1,2,3\n,\n",
     {{5, {u"1", u"2", u"3"}, {1, 2, 3}, {true, true, true}},
      {6, {u"", u""}, {0, 0}, {false, false}}}},
    {"CP932 fields", kCp932Speed + "\n0\n9\n0\n" + kCp932Speed + ",5\n",
     {{5, {u"速度", u"5"}, {0, 5}, {false, true}}}, TextEncoding::Cp932},
    {"header only, final break", kOneGauge, {}},
    {"header only, no final break", "A\n0\n10\n0", {}},
    {"two rows", "A\n0\n", {}},
    {"empty file", "", {}},
    {"byte order mark only", "\xEF\xBB\xBF", {}},
};

void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class RowTable : public testing::TestWithParam<RowCase> {};

TEST_P(RowTable, GivesEveryRowThatHoldsFieldsWithItsRecordNumber) {
  const RowCase& c = GetParam();
  std::istringstream in(c.file, std::ios::binary);
  ChartReader reader(in, c.encoding);
  std::size_t k = 0;
  while (const std::optional<ChartRow> row = reader.nextRow()) {
    // Has to end the test here: going on would index past the expected rows.
    ASSERT_LT(k, c.rows.size()) << "a row too many, record " << row->record;
    const ExpectedRow& expected = c.rows[k++];
    EXPECT_EQ(row->record, expected.record);
    EXPECT_EQ(row->fields, expected.fields) << "record " << expected.record;
    const RowValues values = row->values();
    // Compared as bits, because == finds NaN unequal to itself and cannot tell -0 from 0, and one
    // case holds both.
    EXPECT_EQ(bitsOf(values.values), bitsOf(expected.values)) << "record " << expected.record;
    EXPECT_EQ(values.numeric, expected.numeric) << "record " << expected.record;
  }
  // Catches rows that were expected but not given, which the loop alone would pass over.
  EXPECT_EQ(k, c.rows.size());
  EXPECT_TRUE(reader.atEnd());
  EXPECT_FALSE(reader.nextRow()) << "the end stays the end";
}

INSTANTIATE_TEST_SUITE_P(ChartReader, RowTable, testing::ValuesIn(kRowCases),
                         [](const auto& info) { return testNameOf(info.param.name); });

// The run tells its progress by the bytes read.
TEST(ChartReader, PositionIsTheBytesReadUntilTheEnd) {
  std::istringstream in("A\n0\n9\n0\n1\n22\n", std::ios::binary);
  ChartReader reader(in, TextEncoding::Utf8);
  // Four header rows of two bytes each make 8; "1\n" then adds 2 and "22\n" adds 3.
  EXPECT_EQ(reader.position(), 8);
  EXPECT_FALSE(reader.atEnd());
  ASSERT_TRUE(reader.nextRow());
  EXPECT_EQ(reader.position(), 10);
  ASSERT_TRUE(reader.nextRow());
  EXPECT_EQ(reader.position(), 13);
  EXPECT_FALSE(reader.atEnd()) << "the end is met only when read";
  // All 13 bytes are read, yet the stream is still good; this call runs into the end, and only
  // then does position give -1.
  EXPECT_FALSE(reader.nextRow());
  EXPECT_TRUE(reader.atEnd());
  EXPECT_EQ(reader.position(), -1);
}

}  // namespace
