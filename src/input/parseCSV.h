#pragma once
#include <istream>
#include <string>
#include <vector>

#include "input/text_encoding.h"

// "parseCSV" and "removeBOM" are historic names, kept: the CSV record reader and the skip of
// a UTF-8 byte order mark (BOM).

// One record of the chart data file: its fields decoded to UTF-16, in order. May be empty.
using CsvRecord = std::vector<std::u16string>;

// Reads one record from a binary stream and leaves the stream just past it. Fields are split
// at commas, records at CR, LF or CR LF outside quotes; a doubled quote inside quotes stands
// for one. Never rejects input: malformed CSV yields fields by fixed rules. Holds no state
// between calls; a stream that is not good yields an empty record. Afterwards the stream is
// good unless the end of the input was met. Fields are decoded from `encoding`; the bytes that
// split fields and records are the same in CP932, whose second bytes are never ASCII marks.
CsvRecord parseCSV(std::istream& in, TextEncoding encoding = TextEncoding::Utf8);

// Skips a UTF-8 byte order mark at the start of the stream. Returns true if one was there.
// A stream of fewer than 3 bytes is left not good.
bool removeBOM(std::istream& in);
