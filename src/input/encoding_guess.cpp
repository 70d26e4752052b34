#include "input/encoding_guess.h"

#include <array>

namespace {

// Follows UTF-8 well-formedness a byte at a time, so that a character may straddle two
// chunks. Overlong forms, surrogates and code points past U+10FFFF are not well-formed.
class Utf8Check {
 public:
  void take(unsigned char b) {
    if (!wellFormed_) return;
    if (pending_ == 0) {
      start(b);
    } else if (b < low_ || b > high_) {
      wellFormed_ = false;
    } else {
      --pending_;
      low_ = 0x80;
      high_ = 0xBF;
    }
  }
  // A character cut off by the end of the input is not well-formed either.
  bool wellFormed() const { return wellFormed_ && pending_ == 0; }

 private:
  void start(unsigned char b) {
    if (b < 0x80) return;
    if (b >= 0xC2 && b <= 0xDF) return expect(1, 0x80, 0xBF);
    if (b == 0xE0) return expect(2, 0xA0, 0xBF);
    if (b == 0xED) return expect(2, 0x80, 0x9F);
    if (b >= 0xE1 && b <= 0xEF) return expect(2, 0x80, 0xBF);
    if (b == 0xF0) return expect(3, 0x90, 0xBF);
    if (b >= 0xF1 && b <= 0xF3) return expect(3, 0x80, 0xBF);
    if (b == 0xF4) return expect(3, 0x80, 0x8F);
    wellFormed_ = false;
  }
  // The bytes still to come, and the range the next one must lie in.
  void expect(int pending, unsigned char low, unsigned char high) {
    pending_ = pending;
    low_ = low;
    high_ = high;
  }

  bool wellFormed_ = true;
  int pending_ = 0;
  unsigned char low_ = 0x80;
  unsigned char high_ = 0xBF;
};

// Follows CP932 well-formedness: ASCII and half-width katakana stand alone; a lead byte
// takes one second byte.
class Cp932Check {
 public:
  void take(unsigned char b) {
    if (!wellFormed_) return;
    if (afterLead_) {
      wellFormed_ = (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
      afterLead_ = false;
      doubleByte_ = true;
    } else if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) {
      afterLead_ = true;
    } else {
      wellFormed_ = b <= 0x7F || (b >= 0xA1 && b <= 0xDF);
    }
  }
  bool wellFormedWithDoubleByte() const { return wellFormed_ && !afterLead_ && doubleByte_; }

 private:
  bool wellFormed_ = true;
  bool afterLead_ = false;
  bool doubleByte_ = false;
};

bool startsWithUtf16Mark(const char* bytes, std::streamsize count) {
  if (count < 2) return false;
  const auto b0 = static_cast<unsigned char>(bytes[0]);
  const auto b1 = static_cast<unsigned char>(bytes[1]);
  return (b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF);
}

}  // namespace

EncodingGuess guessEncoding(std::istream& in) {
  std::array<char, 16384> chunk;
  Utf8Check utf8;
  Cp932Check cp932;
  for (bool first = true; in.good(); first = false) {
    in.read(chunk.data(), chunk.size());
    const std::streamsize count = in.gcount();
    if (first && startsWithUtf16Mark(chunk.data(), count)) return EncodingGuess::Utf16;
    for (std::streamsize i = 0; i < count; ++i) {
      const auto b = static_cast<unsigned char>(chunk[i]);
      if (b == 0) return EncodingGuess::Utf16;
      utf8.take(b);
      cp932.take(b);
    }
  }
  if (!utf8.wellFormed() && cp932.wellFormedWithDoubleByte()) return EncodingGuess::Cp932;
  return EncodingGuess::Unknown;
}
