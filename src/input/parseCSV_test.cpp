/*
 * Checks how bytes become CSV records and in what state the stream is left. A table drives
 * parseCSV over string streams, several calls to a stream where the input holds several records.
 * The tests of removeBOM use real files opened in binary mode, and most go on to parse, since the
 * position and state it leaves decide what the next record holds.
 */
#include "input/parseCSV.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/temp_files.h"
#include "tests/test_names.h"

namespace {

using Records = std::vector<CsvRecord>;

struct ReaderCase {
  const char* name;
  std::string input;
  Records expected;  // one parseCSV call per record
  // The state after the last call. It is false once a read or a peek met the end of the input: a
  // final CR gives its record, but the look for an LF after it reaches the end.
  bool goodAfter;
};

// Q is the quote byte in the names; a 0xFF byte is an ordinary byte that decodes to U+FFFD,
// and a quoted field still open at the end of the input is kept.
const ReaderCase kReaderCases[] = {
    {"plain", "a,b,c\n", {{u"a", u"b", u"c"}}, true},
    {"empty middle field", "a,,c\n", {{u"a", u"", u"c"}}, true},
    {"comma before line end", "a,b,\n", {{u"a", u"b", u""}}, true},
    {"comma before end", "a,b,", {{u"a", u"b"}}, false},
    {"lone LF", "\n", {{u""}}, true},
    {"empty input", "", {{}}, false},
    {"CR LF", "a\r\nb\n", {{u"a"}, {u"b"}}, true},
    {"lone CR", "a\rb\n", {{u"a"}, {u"b"}}, true},
    {"LF CR", "a\n\rb\n", {{u"a"}, {u""}, {u"b"}}, true},
    {"final CR", "a\r", {{u"a"}}, false},
    {"quoted comma", "\"a,b\",c\n", {{u"a,b", u"c"}}, true},
    {"doubled quote", "\"a\"\"b\"\n", {{u"a\"b"}}, true},
    {"quoted CR LF", "\"line1\r\nline2\"\n", {{u"line1\r\nline2"}}, true},
    {"quote mid field", "xy\"ab\"z,c\n", {{u"ab", u"c"}}, true},
    {"quote after digits", "12\"3,4\n5\"\n", {{u"3,4\n5"}}, true},
    {"open quote at end kept", "a,\"bc", {{u"a", u"bc"}}, false},
    {"closed quote at end", "a,\"bc\"", {{u"a", u"bc"}}, false},
    {"empty quotes at end", "a,\"\"", {{u"a"}}, false},
    {"0xFF is data", "a,b\xFF" "c\n", {{u"a", u"b\uFFFDc"}}, true},
    {"0xFF in quotes", "\"a\xFF\",b\n", {{u"a\uFFFD", u"b"}}, true},
    {"NUL byte", std::string("a\0b,c\n", 6), {{std::u16string(u"a\0b", 3), u"c"}}, true},
    {"TAB is data", "\ta ,b\n", {{u"\ta ", u"b"}}, true},
    {"quote then CR LF inside", "\"a\"\r\n\"b\"\r\n", {{u"a"}, {u"b"}}, true},
    {"closing quote last", "\"a\"", {{u"a"}}, false},
    {"UTF-8 field", "\xE9\x80\x9F\xE5\xBA\xA6,km/h\n", {{u"速度", u"km/h"}}, true},
};

// gtest finds this by argument-dependent lookup and prints the name in place of the struct's raw
// contents.
void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.name; }

class ReaderTable : public testing::TestWithParam<ReaderCase> {};

TEST_P(ReaderTable, GivesRecordsAndStreamState) {
  const ReaderCase& c = GetParam();
  std::istringstream in(c.input, std::ios::binary);
  // The calls share one stream, so a record that takes a byte too many or too few also spoils the
  // next one.
  for (const CsvRecord& expected : c.expected) EXPECT_EQ(parseCSV(in), expected);
  EXPECT_EQ(in.good(), c.goodAfter);
}

// gtest allows only letters, digits and underscores in these names, while the case names hold
// blanks and hyphens.
INSTANTIATE_TEST_SUITE_P(Csv, ReaderTable, testing::ValuesIn(kReaderCases),
                         [](const auto& info) { return testNameOf(info.param.name); });

TEST(ParseCsv, NeverReadsPastTheRecordItReturns) {
  std::istringstream in("a,b\r\nc\n", std::ios::binary);
  parseCSV(in);
  EXPECT_EQ(in.tellg(), 5);  // the LF of the CR LF pair belongs to the record
  EXPECT_EQ(parseCSV(in), (CsvRecord{u"c"}));
  EXPECT_EQ(in.tellg(), 7);
}

TEST(ParseCsv, EachRecordStartsOutsideQuotes) {
  // Bytes ignored after a closing quote end with their record; nothing carries over.
  std::istringstream in("\"x\"junk\n\"y\",z\n", std::ios::binary);
  EXPECT_EQ(parseCSV(in), (CsvRecord{u"x"}));
  EXPECT_EQ(parseCSV(in), (CsvRecord{u"y", u"z"}));
}

TEST(ParseCsv, StreamThatIsNotGoodGivesEmptyRecordAndReadsNothing) {
  std::istringstream in("a,b\n", std::ios::binary);
  in.setstate(std::ios::failbit);
  EXPECT_TRUE(parseCSV(in).empty());
  // tellg gives -1 on a failed stream, so the state is cleared before the position is asked for.
  in.clear();
  EXPECT_EQ(in.tellg(), 0);
}

TEST(ParseCsv, ReadsAFieldOfSeveralMegabytes) {
  // 5,242,880 bytes, once within quotes and once without, so that both ways of collecting a field
  // are used. Comparing sizes keeps a failure from printing megabytes.
  const std::string big(5 << 20, 'x');
  std::istringstream in("\"" + big + "\"," + big + "\n", std::ios::binary);
  const CsvRecord r = parseCSV(in);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].size(), big.size());
  EXPECT_EQ(r[1].size(), big.size());
  EXPECT_TRUE(in.good());
}

TEST(RemoveBom, SkipsTheMarkAndTheFirstFieldStartsAfterIt) {
  // The literal is split because A is a hexadecimal digit and would otherwise join the escape
  // before it.
  TempFile f("\xEF\xBB\xBF" "A,B\n");
  std::ifstream in(f.path(), std::ios::binary);
  EXPECT_TRUE(removeBOM(in));
  EXPECT_EQ(in.tellg(), 3);
  EXPECT_EQ(parseCSV(in), (CsvRecord{u"A", u"B"}));
}

TEST(RemoveBom, APartialMarkIsDataFromPositionZero) {
  TempFile f("\xEF\xBB" "A\n");
  std::ifstream in(f.path(), std::ios::binary);
  // All three bytes are read before the third proves wrong, so only the seek back to 0 keeps EF BB
  // as data.
  EXPECT_FALSE(removeBOM(in));
  EXPECT_EQ(in.tellg(), 0);
  const CsvRecord r = parseCSV(in);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0], u"\uFFFDA");  // EF BB is a truncated sequence
}

// Asking for three bytes and getting fewer sets both eofbit and failbit. Seeking back clears only
// eofbit, so the stream stays failed and parseCSV then reads nothing.
TEST(RemoveBom, FilesShorterThanThreeBytesAreLeftNotGood) {
  for (const std::string bytes : {"", "1", "1\n"}) {
    TempFile f(bytes);
    std::ifstream in(f.path(), std::ios::binary);
    EXPECT_FALSE(removeBOM(in)) << bytes.size() << " bytes";
    EXPECT_FALSE(in.good()) << bytes.size() << " bytes";
    EXPECT_TRUE(parseCSV(in).empty());
  }
}

TEST(RemoveBom, AThreeByteFileWithoutMarkIsReadable) {
  TempFile f("1,2");
  std::ifstream in(f.path(), std::ios::binary);
  EXPECT_FALSE(removeBOM(in));
  // Reading exactly the last byte does not touch the end of the input, so three bytes are enough
  // to leave the stream good.
  EXPECT_TRUE(in.good());
  EXPECT_EQ(parseCSV(in), (CsvRecord{u"1", u"2"}));
}

}  // namespace
