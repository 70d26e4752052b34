#pragma once
#include <string>
#include <string_view>

// The character encodings a chart data file can be read in. UTF-8 is the file's own;
// CP932 (Shift-JIS as Windows writes it) is what spreadsheets in Japan export.
enum class TextEncoding { Utf8, Cp932 };

// A field's bytes as UTF-16 text. Never fails: bytes that do not decode become U+FFFD.
std::u16string decodeText(std::string_view bytes, TextEncoding encoding);

// CP932 bytes as UTF-16 text, by the platform's conversion; undecodable bytes become U+FFFD.
std::u16string decodeCp932(std::string_view bytes);
