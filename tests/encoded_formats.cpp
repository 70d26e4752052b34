/*
 * Measures how far decoded frames stray from the expected ones, looking only at pixels whose
 * surroundings in the source frame have a single colour.
 */
#include "tests/encoded_formats.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

constexpr int kReach = 4;

std::array<std::uint8_t, 4> pixelAt(const std::vector<std::uint8_t>& bgra, int width, int x,
                                    int y) {
  const std::size_t at = 4 * (std::size_t(y) * std::size_t(width) + std::size_t(x));
  return {bgra[at], bgra[at + 1], bgra[at + 2], bgra[at + 3]};
}

// The 9 x 9 square around the pixel must lie wholly in the frame, so a frame less than 9 wide or
// high has no flat area. Alpha is compared too.
bool insideFlatArea(const std::vector<std::uint8_t>& bgra, int width, int height, int x, int y) {
  if (x < kReach || y < kReach || x >= width - kReach || y >= height - kReach) return false;
  const auto centre = pixelAt(bgra, width, x, y);
  for (int dy = -kReach; dy <= kReach; ++dy)
    for (int dx = -kReach; dx <= kReach; ++dx)
      if (pixelAt(bgra, width, x + dx, y + dy) != centre) return false;
  return true;
}

}  // namespace

int largestFlatDifference(const std::vector<std::uint8_t>& source,
                          const std::vector<std::uint8_t>& got,
                          const std::vector<std::uint8_t>& expected, int width, int height,
                          int* checked) {
  // The result is also 0 when no pixel lies in a flat area; a caller tells that from an exact
  // match by `checked`.
  int largest = 0;
  *checked = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (!insideFlatArea(source, width, height, x, y)) continue;
      ++*checked;
      const std::size_t at = 4 * (std::size_t(y) * std::size_t(width) + std::size_t(x));
      // A fully transparent pixel shows no colour: only its alpha counts.
      for (std::size_t i = expected[at + 3] == 0 ? at + 3 : at; i < at + 4; ++i)
        largest = std::max(largest, std::abs(int(got[i]) - int(expected[i])));
    }
  return largest;
}
