/*
 * Checks visiblePart with texts built by repeating a unit, so that each expected piece can be
 * worked out from the lengths alone. The tests go from texts that fit, through the cut at a NUL,
 * to the centred cut and its care for surrogate pairs.
 */
#include "render/visible_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::u16string repeated(std::u16string_view unit, std::size_t times) {
  std::u16string text;
  for (std::size_t k = 0; k < times; ++k) text += unit;
  return text;
}

TEST(VisiblePart, ATextThatFitsIsHandedOnWhole) {
  for (const std::u16string& text : {std::u16string(), std::u16string(u"速度"),
                                     repeated(u"x", kMaxVisibleUnits)}) {
    const std::u16string_view part = visiblePart(text);
    // Equal pointers show that the result is a view into the caller's text and not a copy, so that
    // text must outlive the view.
    EXPECT_EQ(part.data(), text.data());
    EXPECT_EQ(part.size(), text.size());
  }
}

TEST(VisiblePart, ATextEndsAtItsFirstNul) {
  using namespace std::string_literals;
  // The s suffix keeps the NULs inside the literals. In the last case the NUL cut comes first:
  // 6000 units remain, (6000 - 4096) / 2 = 952 go from each side, and 2048 of each letter stay.
  struct Case {
    std::u16string text;
    std::u16string shown;
  } const cases[] = {
      {u"a\0b"s, u"a"},
      {u"\0速度"s, u""},
      {u"速度\0\0rpm\0"s, u"速度"},
      {repeated(u"x", 10) + u'\0' + repeated(u"y", 2 * kMaxVisibleUnits), repeated(u"x", 10)},
      {repeated(u"L", 3000) + repeated(u"R", 3000) + u'\0' + u"tail"s,
       repeated(u"L", 3000 - (6000 - kMaxVisibleUnits) / 2) +
           repeated(u"R", 3000 - (6000 - kMaxVisibleUnits) / 2)},
  };
  for (const Case& c : cases) EXPECT_EQ(visiblePart(c.text), c.shown) << c.text.size();
}

TEST(VisiblePart, ALongerTextKeepsItsMiddle) {
  // The cut begins at (10000 - 4096) / 2 = 2952 and ends at 7048, which leaves 2048 units on each
  // side of the middle at 5000.
  const std::u16string text = repeated(u"L", 5000) + repeated(u"R", 5000);
  EXPECT_EQ(visiblePart(text), repeated(u"L", kMaxVisibleUnits / 2) +
                                   repeated(u"R", kMaxVisibleUnits / 2));
  // One unit too many: the odd unit goes at the end.
  const std::u16string oneMore = repeated(u"x", kMaxVisibleUnits) + u"y";
  EXPECT_EQ(visiblePart(oneMore), repeated(u"x", kMaxVisibleUnits));
}

// U+1F600 is the pair D83D DE00. With the pairs at odd offsets, both cuts fall inside one.
TEST(VisiblePart, CutsBetweenCharactersNeverInsideAPair) {
  const std::u16string pairs = repeated(u"\U0001F600", 5000);
  EXPECT_EQ(visiblePart(pairs), repeated(u"\U0001F600", kMaxVisibleUnits / 2));
  // The leading unit puts each high half at an odd offset. The cuts at 2952 and 7048 then move
  // inward to 2953 and 7047, leaving 4094 units, or 2047 pairs.
  const std::u16string shifted = u"a" + pairs;
  EXPECT_EQ(visiblePart(shifted), repeated(u"\U0001F600", kMaxVisibleUnits / 2 - 1));
}

}  // namespace
