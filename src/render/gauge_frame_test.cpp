#include "render/gauge_frame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "render/merge_passes.h"
#include "render/platform_frame_surface.h"
#include "render/two_pass_frame.h"
#include "tests/dim_surface.h"
#include "tests/fourth_byte_surface.h"
#include "tests/varied_records.h"

namespace {

const StyleCase kStyles[] = {
    {"whole degrees, straight alpha", {SectorAngles::Whole, AlphaForm::Straight, {}}},
    {"whole degrees, premultiplied", {SectorAngles::Whole, AlphaForm::Premultiplied, {}}},
    {"exact angles, straight alpha", {SectorAngles::Exact, AlphaForm::Straight, {}}},
    {"colours, zones and units", colouredStyle(SectorAngles::Whole, AlphaForm::Straight)},
    {"colours, zones and units, exact angles, premultiplied",
     colouredStyle(SectorAngles::Exact, AlphaForm::Premultiplied)},
    {"grey zones and units", greyZonedStyle()},
};

// Every chart in `style`, `records` records each, drawn with the ring cache and by the two
// passes.
void expectDrawsAsTheTwoPasses(const StyleCase& style, int records) {
  for (const ChartCase& chart : charts()) {
    SCOPED_TRACE(std::string(chart.name) + ", " + style.name);
    std::string err;
    auto reference = TwoPassFrame::create(chart.header, createPlatformFrameSurface, &err, style.style);
    auto fast =
        GaugeFrame::create(chart.header, createPlatformFrameSurface, &err, style.style);
    ASSERT_TRUE(reference && fast) << err;
    // Were the layer refused here, the test would only compare the one-pass drawing again.
    ASSERT_TRUE(fast->incremental()) << fast->fallback()->why;
    EXPECT_TRUE(drawsAsReference(*fast, *reference, recordsOf(chart, records)));
    EXPECT_FALSE(fast->fallback()) << fast->fallback()->why;
  }
}

// The same in one pass, the drawing the cache falls back on.
void expectOnePassDrawsAsTheTwoPasses(const StyleCase& style, int records) {
  for (const ChartCase& chart : charts()) {
    SCOPED_TRACE(std::string(chart.name) + ", " + style.name);
    std::string err;
    auto reference = TwoPassFrame::create(chart.header, createPlatformFrameSurface, &err, style.style);
    auto fast = GaugeFrame::create(chart.header, createPlatformFrameSurface, &err, style.style,
                                   FrameDrawing::OnePass);
    ASSERT_TRUE(reference && fast) << err;
    EXPECT_FALSE(fast->incremental());
    EXPECT_FALSE(fast->fallback());
    EXPECT_TRUE(drawsAsReference(*fast, *reference, recordsOf(chart, records)));
  }
}

TEST(GaugeFrame, DrawsEveryRecordByteForByteAsTheTwoPasses) {
  for (const StyleCase& style : kStyles) expectDrawsAsTheTwoPasses(style, 300);
}

TEST(GaugeFrame, DrawsEveryRecordInOnePassByteForByteAsTheTwoPasses) {
  for (const StyleCase& style : kStyles) expectOnePassDrawsAsTheTwoPasses(style, 300);
}

// Sizes where the outline's pen is 1, 3 and 4 pixels wide and the centres fall between pixels
// before rounding, rows of gauges whose rings meet between the rows, margins and backdrops.
TEST(GaugeFrame, DrawsEveryArrangementByteForByteAsTheTwoPasses) {
  for (const StyleCase& style : arrangedStyles()) {
    expectDrawsAsTheTwoPasses(style, 40);
    expectOnePassDrawsAsTheTwoPasses(style, 40);
  }
}

// A glide moves each sector's end a little in every frame, between whole degrees; now and
// then a value comes back to an angle met before.
TEST(GaugeFrame, FollowsSectorsGlidingBetweenWholeDegrees) {
  const ChartHeader header{{u"a", u"b"}, {0, -50}, {100, 50}, {1, 2}};
  const FrameStyle exact{SectorAngles::Exact, AlphaForm::Straight, {}};
  std::string err;
  auto reference = TwoPassFrame::create(header, createPlatformFrameSurface, &err, exact);
  auto fast = GaugeFrame::create(header, createPlatformFrameSurface, &err, exact);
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
TEST(GaugeFrame, DrawsAnAngleAlikeOnEveryGaugeItComesTo) {
  const ChartHeader header{{u"a", u"b", u"c", u"d", u"e"}, {0, 0, 0, 0, 0},
                           {100, 100, 100, 100, 100}, {0, 0, 0, 0, 0}};
  std::string err;
  auto reference = TwoPassFrame::create(header, createPlatformFrameSurface, &err);
  auto fast = GaugeFrame::create(header, createPlatformFrameSurface, &err);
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

// Where the library's texts leave the fourth byte alone, an opaque text over colours is drawn
// in red and green and again in blue and green, as any other text.
TEST(GaugeFrame, DrawsTextsOverColoursWhereTheLibraryLeavesTheFourthByte) {
  for (const ChartCase& chart : charts()) {
    SCOPED_TRACE(chart.name);
    const FrameStyle style = colouredStyle(SectorAngles::Whole, AlphaForm::Straight);
    std::string err;
    auto reference = TwoPassFrame::create(chart.header, createPlatformFrameSurface, &err, style);
    auto fast = GaugeFrame::create(chart.header, textKeepsFourthByteSurface, &err, style);
    ASSERT_TRUE(reference && fast) << err;
    ASSERT_TRUE(fast->incremental()) << fast->fallback()->why;
    EXPECT_TRUE(drawsAsReference(*fast, *reference, recordsOf(chart, 150)));
  }
}

TEST(GaugeFrame, DrawsInOnePassWhereTheRingsCannotBeMeasured) {
  const ChartCase chart = charts()[0];
  std::string err;
  const FrameStyle exact{SectorAngles::Exact, AlphaForm::Straight, {}};
  auto reference = TwoPassFrame::create(chart.header, dimSurface, &err, exact);
  auto fast = GaugeFrame::create(chart.header, dimSurface, &err, exact);
  ASSERT_TRUE(reference && fast) << err;
  EXPECT_FALSE(fast->incremental());
  ASSERT_TRUE(fast->fallback());
  EXPECT_EQ(fast->fallback()->fromFrame, 0u);
  EXPECT_EQ(fast->fallback()->why, "the drawing's white is not full white on black");
  EXPECT_TRUE(drawsAsReference(*fast, *reference, recordsOf(chart, 40)));
}

TEST(GaugeFrame, MergesBlueAsAlphaAndRedAsBlue) {
  // Words as the bytes blue, green, red, alpha lie in memory.
  auto word = [](std::uint8_t b, std::uint8_t g, std::uint8_t r, std::uint8_t a) {
    std::uint32_t w;
    const std::uint8_t bytes[4] = {b, g, r, a};
    std::memcpy(&w, bytes, 4);
    return w;
  };
  const std::uint32_t drawn[] = {word(100, 0, 0, 255), word(255, 255, 255, 255),
                                 word(7, 40, 40, 0)};
  std::uint32_t out[3];
  mergePasses(drawn, 3, out);
  EXPECT_EQ(out[0], word(0, 0, 0, 100));
  EXPECT_EQ(out[1], word(255, 255, 255, 255));
  EXPECT_EQ(out[2], word(40, 40, 40, 7));
}

}  // namespace
