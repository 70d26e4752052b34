#include "convert/value_interpolation.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace {

// Bit for bit: -0 is not the same value as +0 here.
bool sameBits(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

}  // namespace

std::vector<float> valuesBetween(const RowValues& from, const RowValues* to, double phase,
                                 Interpolation interpolation) {
  if (!to || phase == 0 || interpolation == Interpolation::Hold) return from.values;
  std::vector<float> values = from.values;
  const std::size_t both = std::min(values.size(), to->values.size());
  for (std::size_t g = 0; g < both; ++g) {
    if (!from.numeric[g] || !to->numeric[g]) continue;
    // A value both rows hold stays as it is: -0 + 0 · phase would show -0 as +0.
    if (sameBits(from.values[g], to->values[g])) continue;
    const double a = from.values[g], b = to->values[g];
    values[g] = float(a + (b - a) * phase);
  }
  return values;
}
