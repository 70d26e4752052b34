/*
 * Checks valuesBetween at several phases: which gauges move along the line between two rows, which
 * hold, and how many values come back.
 */
#include "convert/value_interpolation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/float_bits.h"

namespace {

RowValues row(std::initializer_list<std::u16string> fields) { return rowValuesOf(fields); }

}  // namespace

TEST(ValueInterpolation, GaugesGlideOnlyBetweenTwoNumbers) {
  // A -0 in both rows stays -0 between them, as it shows "-0.0" on the rows' own frames.
  const RowValues from = row({u"0", u"100", u"10", u"", u"nan", u"5", u"inf", u"-0", u"3"});
  // The ninth gauge has no partner here and holds 3. The infinite one must hold too, since inf +
  // (0 - inf) * 0.5 would give NaN.
  const RowValues to = row({u"100", u"0", u"", u"40", u"20", u"x", u"0", u"-0"});  // one fewer
  struct Case {
    double phase;
    Interpolation interpolation;
    std::vector<float> expected;
  } const cases[] = {
      {0.5, Interpolation::Linear, {50, 50, 10, 0, NAN, 5, INFINITY, -0.0f, 3}},
      {0.25, Interpolation::Linear, {25, 75, 10, 0, NAN, 5, INFINITY, -0.0f, 3}},
      {0.0, Interpolation::Linear, from.values},
      {0.5, Interpolation::Hold, from.values},
  };
  // Compared through bitsOf because under == a NAN never equals itself and -0 equals +0.
  for (const Case& c : cases)
    EXPECT_EQ(bitsOf(valuesBetween(from, &to, c.phase, c.interpolation)), bitsOf(c.expected))
        << c.phase;
  EXPECT_EQ(bitsOf(valuesBetween(from, nullptr, 0.5, Interpolation::Linear)),
            bitsOf(from.values))
      << "after the last row its values hold";
}

TEST(ValueInterpolation, AShorterRowKeepsItsLength) {
  const RowValues from = row({u"0"});
  // The second 100 has no gauge in the earlier row, so it is dropped.
  const RowValues to = row({u"100", u"100"});
  EXPECT_EQ(valuesBetween(from, &to, 0.5, Interpolation::Linear), std::vector<float>{50});
}
