/*
 * Calls the argument parser directly, without starting the program: one table checks the frame
 * timing that accepted arguments yield, the other the reason that refused ones leave in err.
 */
#include "ui/cli/cli_options.h"

#include <gtest/gtest.h>

TEST(CliOptions, FpsMakesFramesAtItsRateAndGlidesUnlessToldToHold) {
  struct Case {
    std::vector<std::string> args;
    FrameRate rate;
    // Seconds per data row as a fraction; num and den are compared separately, so 0.1 must arrive
    // as 1/10, and an equal 10/100 would fail.
    RowInterval row;
    Interpolation interpolation;
  } const cases[] = {
      {{"a.csv"}, {1, 1}, {1, 1}, Interpolation::Hold},  // one frame per row, as ever
      {{"a.csv", "--fps", "30"}, {30, 1}, {1, 1}, Interpolation::Linear},
      {{"a.csv", "--fps", "25", "--row-seconds", "0.1"}, {25, 1}, {1, 10}, Interpolation::Linear},
      {{"a.csv", "--fps", "30000/1001", "--interpolate", "hold"}, {30000, 1001}, {1, 1},
       Interpolation::Hold},
      {{"a.csv", "--interpolate", "linear", "--fps", "60"}, {60, 1}, {1, 1},
       Interpolation::Linear},
  };
  for (const Case& c : cases) {
    std::string err;
    const std::optional<CliOptions> o = parseCliOptions(c.args, &err);
    // A refused case ends the whole test here, since the lines below dereference o.
    ASSERT_TRUE(o) << testing::PrintToString(c.args) << ": " << err;
    EXPECT_EQ(o->timing.rate, c.rate) << testing::PrintToString(c.args);
    EXPECT_EQ(o->timing.row.num, c.row.num) << testing::PrintToString(c.args);
    EXPECT_EQ(o->timing.row.den, c.row.den) << testing::PrintToString(c.args);
    EXPECT_EQ(o->timing.interpolation, c.interpolation) << testing::PrintToString(c.args);
  }
}

// The window's option reaches the command line's parser only with other options, or in the
// console program, which has no window to open.
TEST(CliOptions, WindowIsNoOptionOfTheCommandLine) {
  // Another option beside --window decides the reason; with files alone, two or none, the missing
  // window is reported instead of the number of inputs.
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  } const cases[] = {
      {{"--window", "a.csv", "--force"}, "--window takes chart data files only, no other option"},
      {{"--window", "a.csv", "b.csv"},
       "this program has no window; csv2avi.exe opens it with --window"},
      {{"--window"}, "this program has no window; csv2avi.exe opens it with --window"},
  };
  for (const Case& c : cases) {
    std::string err;
    EXPECT_FALSE(parseCliOptions(c.args, &err)) << testing::PrintToString(c.args);
    // The whole text must match, so rewording a reason in the parser means changing it here too.
    EXPECT_EQ(err, c.reason) << testing::PrintToString(c.args);
  }
}
