#include "render/incremental_gauge_frame.h"

#include <gtest/gtest.h>

#include <vector>

#include "render/gauge_frame.h"
#include "render/platform_frame_surface.h"
#include "tests/dim_surface.h"
#include "tests/varied_records.h"

namespace {

const StyleCase kStyles[] = {
    {"whole degrees, straight alpha", {SectorAngles::Whole, AlphaForm::Straight, {}}},
    {"whole degrees, premultiplied", {SectorAngles::Whole, AlphaForm::Premultiplied, {}}},
    {"exact angles, straight alpha", {SectorAngles::Exact, AlphaForm::Straight, {}}},
};

// Every chart in `style`, `records` records each, drawn incrementally and by the two passes.
void expectDrawsAsTheTwoPasses(const StyleCase& style, int records) {
  for (const ChartCase& chart : charts()) {
    SCOPED_TRACE(std::string(chart.name) + ", " + style.name);
    std::string err;
    auto reference = GaugeFrame::create(chart.header, createPlatformFrameSurface, &err, style.style);
    auto fast =
        IncrementalGaugeFrame::create(chart.header, createPlatformFrameSurface, &err, style.style);
    ASSERT_TRUE(reference && fast) << err;
    // Were the layer refused here, the test would only compare the one-pass drawing again.
    ASSERT_TRUE(fast->incremental()) << fast->fallback()->why;
    EXPECT_TRUE(drawsAsReference(*fast, *reference, recordsOf(chart, records)));
    EXPECT_FALSE(fast->fallback()) << fast->fallback()->why;
  }
}

TEST(IncrementalGaugeFrame, DrawsEveryRecordByteForByteAsTheTwoPasses) {
  for (const StyleCase& style : kStyles) expectDrawsAsTheTwoPasses(style, 300);
}

// Sizes where the outline's pen is 1, 3 and 4 pixels wide and the centres fall between pixels
// before rounding, rows of gauges whose rings meet between the rows, margins and backdrops.
TEST(IncrementalGaugeFrame, DrawsEveryArrangementByteForByteAsTheTwoPasses) {
  for (const StyleCase& style : arrangedStyles()) expectDrawsAsTheTwoPasses(style, 40);
}

// A glide moves each sector's end a little in every frame, between whole degrees; now and
// then a value comes back to an angle met before.
TEST(IncrementalGaugeFrame, FollowsSectorsGlidingBetweenWholeDegrees) {
  const ChartHeader header{{u"a", u"b"}, {0, -50}, {100, 50}, {1, 2}};
  const FrameStyle exact{SectorAngles::Exact, AlphaForm::Straight, {}};
  std::string err;
  auto reference = GaugeFrame::create(header, createPlatformFrameSurface, &err, exact);
  auto fast = IncrementalGaugeFrame::create(header, createPlatformFrameSurface, &err, exact);
  ASSERT_TRUE(reference && fast) << err;
  std::vector<std::vector<float>> records;
  for (int k = 0; k < 120; ++k)
    records.push_back({10.0f + 0.037f * float(k), 25.0f - 0.41f * float(k % 60)});
  records.push_back({50, 0});  // whole angles again
  records.push_back(records[7]);
  EXPECT_TRUE(drawsAsReference(*fast, *reference, records));
  EXPECT_TRUE(fast->incremental());
}


// An angle first shown by one gauge comes again on each of the others, inside the frame and at
// its cut edges: what one gauge's sector measured must hold for another's only where their
// rings are alike.
TEST(IncrementalGaugeFrame, DrawsAnAngleAlikeOnEveryGaugeItComesTo) {
  const ChartHeader header{{u"a", u"b", u"c", u"d", u"e"}, {0, 0, 0, 0, 0},
                           {100, 100, 100, 100, 100}, {0, 0, 0, 0, 0}};
  std::string err;
  auto reference = GaugeFrame::create(header, createPlatformFrameSurface, &err);
  auto fast = IncrementalGaugeFrame::create(header, createPlatformFrameSurface, &err);
  ASSERT_TRUE(reference && fast) << err;
  const float values[] = {3, 97, 50, 26, 74, 11, 89};
  std::vector<std::vector<float>> records;
  for (std::size_t k = 0; k < 2 * std::size(values); ++k) {
    records.emplace_back();
    for (std::size_t g = 0; g < 5; ++g) records.back().push_back(values[(k + g) % std::size(values)]);
  }
  EXPECT_TRUE(drawsAsReference(*fast, *reference, records));
  EXPECT_TRUE(fast->incremental());
}

TEST(IncrementalGaugeFrame, DrawsInOnePassWhereTheRingsCannotBeMeasured) {
  const ChartCase chart = charts()[0];
  std::string err;
  const FrameStyle exact{SectorAngles::Exact, AlphaForm::Straight, {}};
  auto reference = GaugeFrame::create(chart.header, dimSurface, &err, exact);
  auto fast = IncrementalGaugeFrame::create(chart.header, dimSurface, &err, exact);
  ASSERT_TRUE(reference && fast) << err;
  EXPECT_FALSE(fast->incremental());
  ASSERT_TRUE(fast->fallback());
  EXPECT_EQ(fast->fallback()->fromFrame, 0u);
  EXPECT_EQ(fast->fallback()->why, "the value's colour is not white on black");
  EXPECT_TRUE(drawsAsReference(*fast, *reference, recordsOf(chart, 40)));
}

}  // namespace
