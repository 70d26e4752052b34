/*
 * Turns premultiplied colours straight. straightChannel holds the rule, and the pixel functions
 * read its results from one table of 64 KiB, built on first use. Alpha is the fourth byte in
 * memory, whatever the machine's byte order, and is never changed.
 */
#include "base/straight_alpha.h"

#include <algorithm>
#include <cstring>

namespace {

// straightChannel of every colour at every alpha, looked up: three divisions a pixel would
// cost a frame's changed pixels more than the rest of their work.
struct StraightTable {
  std::uint8_t at[256][256];  // [alpha][premultiplied]
};

const StraightTable& straightTable() {
  // A local static is initialised once even when several threads arrive together; afterwards it is
  // only read.
  static const StraightTable table = [] {
    StraightTable t;
    for (int a = 0; a < 256; ++a)
      for (int c = 0; c < 256; ++c) t.at[a][c] = straightChannel(std::uint8_t(c), std::uint8_t(a));
    return t;
  }();
  return table;
}

}  // namespace

std::uint8_t straightChannel(std::uint8_t premultiplied, std::uint8_t alpha) {
  if (alpha == 0) return 0;
  // Half the divisor is added so that the division rounds: 50 at alpha 100 gives 12800 / 100 =
  // 128.
  const unsigned straight = (premultiplied * 255u + alpha / 2u) / alpha;
  return static_cast<std::uint8_t>(std::min(straight, 255u));
}

void straightPixels(const std::uint8_t* from, std::uint8_t* to, std::size_t count) {
  const StraightTable& table = straightTable();
  for (std::size_t k = 0; k < 4 * count; k += 4) {
    const std::uint8_t alpha = from[k + 3];
    // Row 0 of the table is all zeros, so a transparent pixel loses its colours here, whereas
    // straightPixel and straightenPixels leave them.
    for (std::size_t c = 0; c < 3; ++c) to[k + c] = table.at[alpha][from[k + c]];
    to[k + 3] = alpha;
  }
}

std::uint32_t straightPixel(std::uint32_t premultiplied) {
  std::uint8_t bytes[4];
  std::memcpy(bytes, &premultiplied, 4);
  if (bytes[3] == 0 || bytes[3] == 255) return premultiplied;
  const std::uint8_t* row = straightTable().at[bytes[3]];
  for (int c = 0; c < 3; ++c) bytes[c] = row[bytes[c]];
  std::uint32_t straight;
  std::memcpy(&straight, bytes, 4);
  return straight;
}

void straightenPixels(std::uint32_t* pixels, std::size_t count) {
  const StraightTable& table = straightTable();
  auto* bytes = reinterpret_cast<std::uint8_t*>(pixels);
  for (std::size_t k = 0; k < 4 * count; k += 4) {
    const std::uint8_t alpha = bytes[k + 3];
    // Skipping opaque pixels changes nothing but the time taken: at alpha 255 each colour maps to
    // itself.
    if (alpha == 0 || alpha == 255) continue;
    const std::uint8_t* row = table.at[alpha];
    for (std::size_t c = 0; c < 3; ++c) bytes[k + c] = row[bytes[k + c]];
  }
}
