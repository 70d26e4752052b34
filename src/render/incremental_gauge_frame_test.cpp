#include "render/incremental_gauge_frame.h"

#include <gtest/gtest.h>

#include <vector>

#include "render/gauge_frame.h"
#include "render/platform_frame_surface.h"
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
    ASSERT_EQ(fast->width(), reference->width());
    ASSERT_EQ(fast->height(), reference->height());
    ASSERT_EQ(fast->rowOrder(), reference->surface().rowOrder());
    std::vector<std::uint32_t> out(fast->pixelCount());
    const auto records = recordsOf(chart, 300);
    for (std::size_t k = 0; k < records.size(); ++k) {
      reference->paint(records[k]);
      fast->paint(records[k], out.data());
      ASSERT_TRUE(sameFrame(reference->surface(), out)) << "record " << k << " "
                                                        << describe(records[k]);
    }
  }
}

}  // namespace
