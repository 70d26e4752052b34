#include "convert/value_interpolation.h"

#include <algorithm>

std::vector<float> valuesBetween(const RowValues& from, const RowValues* to, double phase,
                                 Interpolation interpolation) {
  if (!to || phase == 0 || interpolation == Interpolation::Hold) return from.values;
  std::vector<float> values = from.values;
  const std::size_t both = std::min(values.size(), to->values.size());
  for (std::size_t g = 0; g < both; ++g) {
    if (!from.numeric[g] || !to->numeric[g]) continue;
    const double a = from.values[g], b = to->values[g];
    values[g] = float(a + (b - a) * phase);
  }
  return values;
}
