#include "render/value_angle.h"

#include <cmath>

int valueAngle(float value, std::int32_t minimum, std::int32_t maximum, int startAngle,
               int endAngle) {
  const auto span = static_cast<float>(std::int64_t{maximum} - std::int64_t{minimum});
  if (span == 0.0f) return startAngle;
  const float share = (value - static_cast<float>(minimum)) / span;
  const float angle = static_cast<float>(startAngle) - share * static_cast<float>(startAngle - endAngle);
  if (std::isnan(angle)) return startAngle;
  const float fullTurn = 360.0f;
  if (angle > static_cast<float>(startAngle) + fullTurn) return startAngle + 360;
  if (angle < static_cast<float>(startAngle) - fullTurn) return startAngle - 360;
  return static_cast<int>(angle);  // truncated toward zero
}
