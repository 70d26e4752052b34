#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A one-line label as a device-context text call shows it, ready for Pango: UTF-8 text and
// the byte ranges to underline. A single '&' is not shown and underlines the character after
// it; "&&" shows one '&'; a trailing single '&' shows nothing. Line breaks (CR, LF, U+2028,
// U+2029) are shown as nothing, so the text stays one line and its neighbours join up.
struct MnemonicLine {
  struct Range {
    std::size_t begin = 0;  // byte offsets into utf8, end exclusive
    std::size_t end = 0;
    bool operator==(const Range&) const = default;
  };
  std::string utf8;
  std::vector<Range> underlined;
};

MnemonicLine mnemonicLine(std::u16string_view text);
