#include "render/incremental_gauge_frame.h"

#include <gtest/gtest.h>

#include <vector>

#include "render/gauge_frame.h"
#include "render/platform_frame_surface.h"
#include "tests/dim_surface.h"
#include "tests/varied_records.h"

namespace {

TEST(IncrementalGaugeFrame, DrawsEveryRecordByteForByteAsTheTwoPasses) {
  for (const ChartCase& chart : charts()) {
    SCOPED_TRACE(chart.name);
    std::string err;
    auto reference = GaugeFrame::create(chart.header, createPlatformFrameSurface, &err);
    auto fast = IncrementalGaugeFrame::create(chart.header, createPlatformFrameSurface, &err);
    ASSERT_TRUE(reference && fast) << err;
    // Were the layer refused here, the test would only compare the one-pass drawing again.
    ASSERT_TRUE(fast->incremental());
    EXPECT_TRUE(drawsAsReference(*fast, *reference, recordsOf(chart, 300)));
    EXPECT_FALSE(fast->fallback()) << fast->fallback()->why;
  }
}


TEST(IncrementalGaugeFrame, DrawsInOnePassWhereTheRingsCannotBeMeasured) {
  const ChartCase chart = charts()[0];
  std::string err;
  auto reference = GaugeFrame::create(chart.header, dimSurface, &err);
  auto fast = IncrementalGaugeFrame::create(chart.header, dimSurface, &err);
  ASSERT_TRUE(reference && fast) << err;
  EXPECT_FALSE(fast->incremental());
  ASSERT_TRUE(fast->fallback());
  EXPECT_EQ(fast->fallback()->fromFrame, 0u);
  EXPECT_EQ(fast->fallback()->why, "the value's colour is not white on black");
  EXPECT_TRUE(drawsAsReference(*fast, *reference, recordsOf(chart, 40)));
}

}  // namespace
