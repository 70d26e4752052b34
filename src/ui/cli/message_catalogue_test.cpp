/*
 * Checks the catalogue reader against catalogues built in memory and against the one the build
 * compiles. moFile lays out the header, tables and strings through putWord in a chosen byte order,
 * so the same pairs can be read back both ways. Cutting its result short gives the damaged inputs
 * that parse must refuse.
 */
#include "ui/cli/message_catalogue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

void putWord(std::string& out, std::uint32_t w, bool bigEndian) {
  // The first byte out is the highest for big-endian (a shift by 24) and the lowest for
  // little-endian (a shift by 0).
  for (int i = 0; i < 4; ++i) out += char(w >> (8 * (bigEndian ? 3 - i : i)));
}

// A catalogue in the layout msgfmt writes: header, the two tables, then the strings.
std::string moFile(const Pairs& pairs, bool bigEndian) {
  const std::uint32_t n = std::uint32_t(pairs.size());
  std::string strings;
  std::vector<std::uint32_t> table;  // length, offset of each original, then each translation
  // Seven header words take 28 bytes and two tables of 8 bytes an entry take 16 * n: with two
  // pairs the strings start at 60.
  const std::uint32_t stringsStart = 28 + 16 * n;
  for (int side = 0; side < 2; ++side)
    for (const auto& p : pairs) {
      const std::string& s = side == 0 ? p.first : p.second;
      table.push_back(std::uint32_t(s.size()));
      table.push_back(stringsStart + std::uint32_t(strings.size()));
      // The closing NUL is stored but not counted in the length, and the next offset must step
      // over it.
      strings += s + '\0';
    }
  std::string out;
  // parse reads the words at bytes 8, 12 and 16: the count, then the starts of the two tables. The
  // second table follows the 8 * n bytes of the first.
  for (std::uint32_t w : {0x950412deu, 0u, n, 28u, 28 + 8 * n, 0u, 0u}) putWord(out, w, bigEndian);
  for (std::uint32_t w : table) putWord(out, w, bigEndian);
  return out + strings;
}

TEST(MessageCatalogue, FindsTranslationsInEitherByteOrder) {
  const Pairs pairs = {{"", "Content-Type: text/plain; charset=UTF-8\n"},
                       {"stopped", "中断しました"},
                       {"{1} has {2} data rows", "{1} のデータ行は {2} 行です"}};
  for (bool bigEndian : {false, true}) {
    const auto catalogue = MessageCatalogue::parse(moFile(pairs, bigEndian));
    ASSERT_TRUE(catalogue) << bigEndian;
    EXPECT_STREQ(catalogue->find("stopped"), "中断しました");
    EXPECT_STREQ(catalogue->find("{1} has {2} data rows"), "{1} のデータ行は {2} 行です");
    EXPECT_EQ(catalogue->find("not in it"), nullptr);
    EXPECT_EQ(catalogue->find(""), nullptr);  // the header is no translation
  }
}

TEST(MessageCatalogue, RefusesWhatIsNotAWholeCatalogue) {
  const std::string whole = moFile({{"a", "b"}, {"cc", "dd"}}, false);
  // The 20-byte cut passes the size and magic checks and fails at the first table entry, at byte
  // 28. The other cut leaves 67 of 70 bytes, while "dd" starts at 67, so only the last translation
  // is out of bounds.
  const std::string cases[] = {
      "",
      "not a catalogue at all, but long enough",
      whole.substr(0, 20),                // tables cut off
      whole.substr(0, whole.size() - 3),  // strings cut off
  };
  for (const std::string& bytes : cases)
    EXPECT_FALSE(MessageCatalogue::parse(bytes)) << bytes.size() << " bytes";
}

// The catalogue the build compiles from po/ja.po reads as gettext reads it.
TEST(MessageCatalogue, ReadsTheBuiltJapaneseCatalogue) {
  // Binary mode keeps the bytes as they are; a changed line end would shift the offsets.
  std::ifstream in(CSV2AVI_CATALOGUE, std::ios::binary);
  ASSERT_TRUE(in) << CSV2AVI_CATALOGUE;
  std::stringstream bytes;
  bytes << in.rdbuf();
  const auto catalogue = MessageCatalogue::parse(bytes.str());
  ASSERT_TRUE(catalogue);
  EXPECT_STREQ(catalogue->find("More in csv2avi --help."), "詳しくは csv2avi --help を見てください。");
}

}  // namespace
