#include "render/value_text.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>

std::u16string valueText(float value, std::int32_t decimalPlaces) {
  const int places = decimalPlaces < 0 ? 6 : std::min(decimalPlaces, kMaxDecimalPlaces);
  // A float needs at most 39 integer digits; add sign, point and the places.
  std::array<char, 48 + kMaxDecimalPlaces> buffer;
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                       static_cast<double>(value), std::chars_format::fixed,
                                       places);
  assert(ec == std::errc{});
  (void)ec;
  return std::u16string(buffer.data(), end);
}
