/*
 * Covers the two places where the log is more than a plain string: cutting its start without
 * splitting a character, and emptying it for a new run that can then append again.
 */
#include "convert/run_state.h"

#include <gtest/gtest.h>

TEST(RunState, LogStartIsCutBetweenCharacters) {
  RunState state;
  // Five units in all, the pair being units 3 and 4: a cut at 3 falls back to 2, and a cut at 4
  // keeps the pair whole.
  state.appendLog(u"ab\U0001F600c");  // a, b, a surrogate pair, c
  struct Case {
    std::size_t units;
    std::u16string start;
  } const cases[] = {{0, u""}, {2, u"ab"}, {3, u"ab"}, {4, u"ab\U0001F600"}, {99, u"ab\U0001F600c"}};
  for (const Case& c : cases) EXPECT_EQ(state.copyLogStart(c.units), c.start) << c.units;
  EXPECT_EQ(state.copyLog(), u"ab\U0001F600c");
}

TEST(RunState, StartsAfreshWithoutProgressOrLog) {
  RunState state;
  state.iProgress = 100;
  state.appendLog(u"speed\r\n");
  state.startAfresh();
  EXPECT_EQ(state.iProgress, 0);
  EXPECT_EQ(state.copyLog(), u"");
  state.appendLog(u"power\r\n");
  EXPECT_EQ(state.copyLog(), u"power\r\n");
}
