/*
 * Compares proposed names with worked examples, first for where the dot falls and then for the
 * length limit.
 */
#include "ui/window/proposed_name.h"

#include <gtest/gtest.h>

namespace {

TEST(ProposedOutputName, TheFirstDotDecides) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"data.csv", u"data.avi"},
      {u"report.2024.csv", u"report.avi"},
      {u".csv", u".avi"},
      {u"data", u"data"},
      {u"データ.CSV", u"データ.avi"},
      {u"trailing.", u"trailing.avi"},
  };
  for (const auto& [input, output] : cases) EXPECT_EQ(proposedOutputName(input, u"avi"), output);
}

TEST(ProposedOutputName, NeverLongerThanAPathBufferHolds) {
  const std::u16string longStem(257, u'x');
  // 257 characters, the dot and "avi" make 261, so the last two letters go to reach 259.
  EXPECT_EQ(proposedOutputName(longStem + u".csv", u"avi"), longStem + u".a");
  EXPECT_EQ(proposedOutputName(std::u16string(300, u'y'), u"avi").size(), 259u);
}

}  // namespace
