/*
 * Compares the one-drawing frame with GaugeFrame's over varied charts and styles, and checks the
 * pixel merge alone on hand-made words.
 */
#include "render/one_pass_gauge_frame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "render/gauge_frame.h"
#include "render/merge_passes.h"
#include "render/platform_frame_surface.h"
#include "tests/varied_records.h"

namespace {

TEST(OnePassGaugeFrame, DrawsEveryRecordByteForByteAsTheTwoPasses) {
  for (const ChartCase& chart : charts()) {
    SCOPED_TRACE(chart.name);
    std::string err;
    auto reference = GaugeFrame::create(chart.header, createPlatformFrameSurface, &err);
    auto fast = OnePassGaugeFrame::create(chart.header, createPlatformFrameSurface, &err);
    ASSERT_TRUE(reference && fast) << err;
    // One frame object serves all of a chart's records, so the first paint draws and keeps the
    // still picture and later ones start from the copy.
    EXPECT_TRUE(drawsAsReference(*fast, *reference, recordsOf(chart, 300)));
  }
}

TEST(OnePassGaugeFrame, DrawsEveryArrangementByteForByteAsTheTwoPasses) {
  for (const StyleCase& style : arrangedStyles())
    for (const ChartCase& chart : charts()) {
      SCOPED_TRACE(std::string(chart.name) + ", " + style.name);
      std::string err;
      auto reference =
          GaugeFrame::create(chart.header, createPlatformFrameSurface, &err, style.style);
      auto fast = OnePassGaugeFrame::create(chart.header, createPlatformFrameSurface, &err,
                                            style.style);
      ASSERT_TRUE(reference && fast) << err;
      EXPECT_TRUE(drawsAsReference(*fast, *reference, recordsOf(chart, 40)));
    }
}

TEST(OnePassGaugeFrame, MergesBlueAsAlphaAndRedAsBlue) {
  // Words as the bytes blue, green, red, alpha lie in memory.
  auto word = [](std::uint8_t b, std::uint8_t g, std::uint8_t r, std::uint8_t a) {
    // Copying bytes instead of shifting gives the machine's own byte order, so the expectations
    // hold on either endianness.
    std::uint32_t w;
    const std::uint8_t bytes[4] = {b, g, r, a};
    std::memcpy(&w, bytes, 4);
    return w;
  };
  const std::uint32_t drawn[] = {word(100, 0, 0, 255), word(255, 255, 255, 255),
                                 word(7, 40, 40, 0)};
  std::uint32_t out[3];
  // Three words are fewer than a block of eight, so only the single-pixel formula runs here.
  mergePasses(drawn, 3, out);
  EXPECT_EQ(out[0], word(0, 0, 0, 100));
  EXPECT_EQ(out[1], word(255, 255, 255, 255));
  // Blue 7 becomes the alpha, red 40 is copied to blue, and the drawn alpha 0 is dropped.
  EXPECT_EQ(out[2], word(40, 40, 40, 7));
}

}  // namespace
