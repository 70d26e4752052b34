#pragma once
#include <istream>

// What the bytes of a chart data file look like when they do not read as UTF-8: the
// encodings users save spreadsheets in by mistake.
enum class EncodingGuess { Unknown, Cp932, Utf16 };

// Reads `in` from where it stands to its end, a chunk at a time, and tells what its bytes
// look like. Utf16: they start with a UTF-16 byte order mark (FF FE or FE FF) or hold a NUL
// byte, which no text file in a byte encoding holds. Cp932: they are not UTF-8 but are
// well-formed CP932 (Shift-JIS as Windows writes it) with at least one double-byte
// character. Unknown otherwise, also when they are well-formed UTF-8.
EncodingGuess guessEncoding(std::istream& in);
