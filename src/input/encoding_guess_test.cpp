#include "input/encoding_guess.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/test_names.h"

namespace {

struct GuessCase {
  const char* name;
  std::string bytes;
  EncodingGuess guess;
};

// 速度 is 91 AC 93 78 in CP932 and E9 80 9F E5 BA A6 in UTF-8; ｱｲ is B1 B2 in CP932. In CP932
// 燹院 is E0 9F 89 40, 恝院 is ED A0 89 40 and U+E04E (a user-defined character) with 亜 is
// F0 8F 88 9F: read only by lead byte and the count of trail bytes, they pass for UTF-8, as
// an overlong form, a surrogate and an overlong form.
const GuessCase kGuessCases[] = {
    {"empty", "", EncodingGuess::Unknown},
    {"ASCII", "Speed,Volt\n0,0\n", EncodingGuess::Unknown},
    {"UTF-8 that is also well-formed CP932", "\xE9\x80\x9F\xE5\xBA\xA6\n", EncodingGuess::Unknown},
    {"Latin-1", "Caf\xE9,1\n", EncodingGuess::Unknown},
    {"CP932", "\x91\xAC\x93\x78,km\n", EncodingGuess::Cp932},
    {"CP932 with half-width katakana", "\xB1\xB2\x91\xAC\n", EncodingGuess::Cp932},
    {"CP932 that looks like overlong UTF-8", "\xE0\x9F\x89\x40\n", EncodingGuess::Cp932},
    {"CP932 that looks like a UTF-8 surrogate", "\xED\xA0\x89\x40\n", EncodingGuess::Cp932},
    {"CP932 that looks like overlong 4-byte UTF-8", "\xF0\x8F\x88\x9F\n",
     EncodingGuess::Cp932},
    {"only half-width katakana", "\xB1\xB2\n", EncodingGuess::Unknown},
    {"CP932 lead byte cut off at the end", "\x91\xAC\x93", EncodingGuess::Unknown},
    {"CP932 lead byte before a comma", "\x91\xAC\x93,\n", EncodingGuess::Unknown},
    {"byte that is neither", "\x91\xAC\x80\n", EncodingGuess::Unknown},
    {"UTF-16LE mark", "\xFF\xFE" "A", EncodingGuess::Utf16},
    {"UTF-16BE mark", "\xFE\xFF" "A", EncodingGuess::Utf16},
    {"UTF-16LE without mark", std::string("A\0,\0B\0", 6), EncodingGuess::Utf16},
    {"NUL after CP932", std::string("\x91\xAC\0", 3), EncodingGuess::Utf16},
    {"UTF-16 mark not at the start", "A\xFF\xFE", EncodingGuess::Unknown},
};

void PrintTo(const GuessCase& c, std::ostream* os) { *os << c.name; }

class GuessTable : public testing::TestWithParam<GuessCase> {};

TEST_P(GuessTable, TellsWhatTheBytesLookLike) {
  std::istringstream in(GetParam().bytes, std::ios::binary);
  EXPECT_EQ(guessEncoding(in), GetParam().guess);
}

INSTANTIATE_TEST_SUITE_P(EncodingGuess, GuessTable, testing::ValuesIn(kGuessCases),
                         [](const auto& info) { return testNameOf(info.param.name); });

// A character may straddle two chunks of the reading, and a sign may lie far into the file;
// ASCII before them puts them at every likely chunk edge.
TEST(EncodingGuess, LooksAtEveryByteWhateverTheChunks) {
  for (std::size_t bits = 10; bits <= 17; ++bits) {
    const std::string ascii((std::size_t(1) << bits) - 1, 'a');
    std::istringstream cp932(ascii + "\x91\xAC" + ascii, std::ios::binary);
    EXPECT_EQ(guessEncoding(cp932), EncodingGuess::Cp932) << bits;
    std::istringstream utf8Only(ascii + "\xE9\x80\x9F" + ascii, std::ios::binary);
    EXPECT_EQ(guessEncoding(utf8Only), EncodingGuess::Unknown) << bits;
    std::istringstream nul(ascii + ascii + std::string(1, '\0'), std::ios::binary);
    EXPECT_EQ(guessEncoding(nul), EncodingGuess::Utf16) << bits;
  }
}

TEST(EncodingGuess, ReadsFromWhereTheStreamStands) {
  std::istringstream in("\xFF\xFE" "A\x91\xAC", std::ios::binary);
  in.seekg(2);
  EXPECT_EQ(guessEncoding(in), EncodingGuess::Cp932);
}

}  // namespace
