#include "render/value_angle.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

struct AngleCase {
  float value;
  std::int32_t minimum;
  std::int32_t maximum;
  int angle;
};

TEST(ValueAngle, MapsTheRangeOntoTheTrackAndTruncates) {
  const AngleCase cases[] = {
      {0, 0, 100, 270},     {100, 0, 100, 60},    {50, 0, 100, 165},
      {1, 0, 4, 217},       {150, 0, 100, -45},   {-50, 0, 100, 375},
      {0, 100, 0, 60},      {-20, -20, 50, 270},  {15, -20, 50, 165},
      {25, 0, 100, 217},    {99.9f, 0, 100, 60},  // 60.21 truncates to 60
      // Past the track's end the angle is negative and still truncates toward zero.
      {151, 0, 100, -47},                         // -47.1, not -48
      {317.7f, 0, 210, -47},                      // -47.7, not -48
      // Beyond one full turn either way the sector stays one full turn.
      {1000, 0, 100, -90},  {-1000, 0, 100, 630}, {1e30f, 0, 100, -90},
      {kInf, 0, 100, -90},  {-kInf, 0, 100, 630}, {kInf, 100, 0, 630},
      // No share can be formed: an empty sector.
      {5, 7, 7, 270},       {7, 7, 7, 270},       {kNan, 0, 100, 270},
      {kInf, 3, 3, 270},
      // The span is the exact difference even where it overflows 32 bits.
      {0, -2147483647 - 1, 2147483647, 165},
  };
  for (const AngleCase& c : cases)
    EXPECT_EQ(valueAngle(c.value, c.minimum, c.maximum, 270, 60), c.angle)
        << c.value << " in " << c.minimum << ".." << c.maximum;
}

// Gliding frames end the sector where the value lies, between whole degrees.
TEST(ValueAngle, TheExactAngleKeepsItsFraction) {
  struct Case {
    float value;
    std::int32_t minimum, maximum;
    float angle;
  };
  const Case cases[] = {
      {0, 0, 100, 270},    {100, 0, 100, 60},  {25, 0, 100, 217.5f}, {99.9f, 0, 100, 60.21f},
      {151, 0, 100, -47.1f}, {1000, 0, 100, -90}, {-kInf, 0, 100, 630}, {kNan, 0, 100, 270},
      {5, 7, 7, 270},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(exactValueAngle(c.value, c.minimum, c.maximum, 270, 60), c.angle, 1e-4)
        << c.value << " in " << c.minimum << ".." << c.maximum;
}

}  // namespace
