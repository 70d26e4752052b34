#include "base/straight_alpha.h"

#include <algorithm>
#include <cstring>

std::uint8_t straightChannel(std::uint8_t premultiplied, std::uint8_t alpha) {
  if (alpha == 0) return 0;
  const unsigned straight = (premultiplied * 255u + alpha / 2u) / alpha;
  return static_cast<std::uint8_t>(std::min(straight, 255u));
}

void straightPixels(const std::uint8_t* from, std::uint8_t* to, std::size_t count) {
  for (std::size_t k = 0; k < 4 * count; k += 4) {
    const std::uint8_t alpha = from[k + 3];
    for (std::size_t c = 0; c < 3; ++c) to[k + c] = straightChannel(from[k + c], alpha);
    to[k + 3] = alpha;
  }
}

std::uint32_t straightPixel(std::uint32_t premultiplied) {
  std::uint8_t bytes[4];
  std::memcpy(bytes, &premultiplied, 4);
  if (bytes[3] == 0 || bytes[3] == 255) return premultiplied;
  for (int c = 0; c < 3; ++c) bytes[c] = straightChannel(bytes[c], bytes[3]);
  std::uint32_t straight;
  std::memcpy(&straight, bytes, 4);
  return straight;
}
