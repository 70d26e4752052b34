/*
 * Checks the values and number flags made from a row of fields, including blank, non-finite and
 * out-of-range ones.
 */
#include "input/row_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/float_bits.h"

namespace {

RowValues row(std::initializer_list<std::u16string> fields) { return rowValuesOf(fields); }

TEST(RowValues, AreWhatTheFrameDrawsAndWhichAreNumbers) {
  const RowValues r = row({u"12.5", u"", u"abc", u"nan", u"inf", u"1e999", u"7km", u"-0"});
  // Compared through bitsOf because with == the NaN would differ from itself and -0 would pass for
  // 0.
  EXPECT_EQ(bitsOf(r.values), bitsOf({12.5f, 0, 0, std::numeric_limits<float>::quiet_NaN(),
                                      std::numeric_limits<float>::infinity(), 0, 7, -0.0f}));
  // 1e999 is out of range, so it counts as no number.
  EXPECT_EQ(r.numeric,
            (std::vector<bool>{true, false, false, false, false, false, true, true}));
}

TEST(RowValues, OneFloatPerFieldNeitherPaddedNorCut) {
  EXPECT_EQ(row({u"5", u"", u"abc", u"7.5"}).values,
            (std::vector<float>{5.0f, 0.0f, 0.0f, 7.5f}));
  EXPECT_TRUE(row({}).values.empty());
  EXPECT_EQ(row({u""}).values, (std::vector<float>{0.0f}));
}

}  // namespace
