/*
 * Maps a value linearly onto an arc: with range 0..100 and angles 270 to 60, 50 gives 270 - 0.5 *
 * 210 = 165.
 */
#include "render/value_angle.h"

#include <cmath>

float exactValueAngle(float value, std::int32_t minimum, std::int32_t maximum, int startAngle,
                      int endAngle) {
  // Subtracted in 64 bits, as the difference can overflow 32.
  const auto span = static_cast<float>(std::int64_t{maximum} - std::int64_t{minimum});
  const auto start = static_cast<float>(startAngle);
  if (span == 0.0f) return start;
  const float share = (value - static_cast<float>(minimum)) / span;
  const float angle = start - share * static_cast<float>(startAngle - endAngle);
  // NaN fails both comparisons below and would slip past the limits.
  if (std::isnan(angle)) return start;
  const float fullTurn = 360.0f;
  if (angle > start + fullTurn) return start + fullTurn;
  if (angle < start - fullTurn) return start - fullTurn;
  return angle;
}

int valueAngle(float value, std::int32_t minimum, std::int32_t maximum, int startAngle,
               int endAngle) {
  // Truncates toward zero: -45.5 becomes -45.
  return static_cast<int>(exactValueAngle(value, minimum, maximum, startAngle, endAngle));
}
