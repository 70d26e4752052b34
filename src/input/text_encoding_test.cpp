#include "input/text_encoding.h"

#include <gtest/gtest.h>

#include <sstream>

#include "input/parseCSV.h"

namespace {

struct DecodeCase {
  std::string bytes;
  std::u16string text;
};

// 速度 = 91 AC 93 78, 表 = 95 5C, ― = 81 5C, ｱｲｳ = B1 B2 B3 (half-width katakana).
TEST(TextEncoding, DecodesCp932AndReplacesWhatStartsNoCharacter) {
  const DecodeCase cases[] = {
      {"", u""},
      {"km/h", u"km/h"},
      {"\x91\xAC\x93\x78", u"速度"},
      {"\x95\x5C\x81\x5C", u"表―"},
      {"\xB1\xB2\xB3", u"ｱｲｳ"},
      {"A\x80" "B", u"A\uFFFDB"},          // 80 is no CP932 character
      {"\xFF\x91\xAC", u"\uFFFD速"},
      {"\x91 A", u"\uFFFD A"},            // a lead byte without its second byte
      {"\x91\xAC\x93", u"速\uFFFD"},       // cut off at the end
  };
  for (const DecodeCase& c : cases) {
    EXPECT_EQ(decodeCp932(c.bytes), c.text) << c.bytes;
    EXPECT_EQ(decodeText(c.bytes, TextEncoding::Cp932), c.text) << c.bytes;
  }
}

TEST(TextEncoding, Utf8IsTheDefault) {
  EXPECT_EQ(decodeText("\xE9\x80\x9F\xE5\xBA\xA6", TextEncoding::Utf8), u"速度");
  EXPECT_EQ(decodeText("\x91\xAC", TextEncoding::Utf8), u"\uFFFD\uFFFD");
}

// The second byte of a CP932 character may be 5C (a backslash in ASCII) or any letter, but is
// never a comma, quote or line end: records split as in UTF-8.
TEST(TextEncoding, Cp932RecordsSplitAtTheRightBytes) {
  // 表,ソフト (ソ = 83 5C, フ = 83 74, ト = 83 67), then "表,x" quoted, then 速度 before CR LF.
  std::istringstream in(
      "\x95\x5C,\x83\x5C\x83\x74\x83\x67\n"
      "\"\x95\x5C,x\",\x95\x5C\n"
      "\x91\xAC\x93\x78\r\n1\n",
      std::ios::binary);
  EXPECT_EQ(parseCSV(in, TextEncoding::Cp932), (CsvRecord{u"表", u"ソフト"}));
  EXPECT_EQ(parseCSV(in, TextEncoding::Cp932), (CsvRecord{u"表,x", u"表"}));
  EXPECT_EQ(parseCSV(in, TextEncoding::Cp932), (CsvRecord{u"速度"}));
  EXPECT_EQ(parseCSV(in, TextEncoding::Cp932), (CsvRecord{u"1"}));
}

}  // namespace
