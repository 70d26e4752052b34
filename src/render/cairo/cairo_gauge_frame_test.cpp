#include <gtest/gtest.h>

#include "render/platform_frame_surface.h"
#include "render/ring_shapes.h"
#include "render/two_pass_frame.h"
#include "tests/fourth_byte_surface.h"
#include "tests/varied_records.h"

namespace {

// A finished frame drawn by the real backend: each region has the colour and opacity of
// the chart's two passes. Words are premultiplied 0xAARRGGBB.
TEST(CairoGaugeFrame, RegionsHaveTheirColourAndOpacity) {
  ChartHeader header;
  header.labels = {u"速度", u"心拍数", u"A&&B"};
  header.minValues = {0, 0, 0};
  header.maxValues = {100, 100, 100};
  header.precisions = {1, 0, 2};
  std::string err;
  const auto frame = TwoPassFrame::create(header, createPlatformFrameSurface, &err);
  ASSERT_TRUE(frame) << err;
  frame->paint({50, 100, 150});
  const FrameSurface& s = frame->surface();
  ASSERT_EQ(s.width(), 740);
  const auto at = [&](int x, int y) { return s.pixels()[y * s.width() + x]; };
  struct Probe {
    const char* region;
    int x, y;
    std::uint32_t pixel;
  };
  const Probe probes[] = {
      {"background", 5, 275, 0},
      {"hole", 140, 225, 0},
      {"open part of the ring", 660, 244, 0},
      {"unfilled track at 90 degrees", 140, 20, 0x64000000},
      {"value sector at 200 degrees", 27, 181, 0xFFFFFFFF},
      {"full sector at 90 degrees", 370, 20, 0xFFFFFFFF},
      {"outline of the outer edge", 140, 0, 0xFFFFFFFF},
      {"outline of the inner edge", 140, 39, 0xFFFFFFFF},
  };
  for (const Probe& p : probes) EXPECT_EQ(at(p.x, p.y), p.pixel) << p.region;

  // Both texts of every gauge show opaque white glyphs inside their boxes.
  for (int gauge = 0; gauge < 3; ++gauge)
    for (const int top : {70, 160}) {
      int opaqueWhite = 0;
      for (int y = top; y < top + 46; ++y)
        for (int x = 90 + 230 * gauge; x < 190 + 230 * gauge; ++x)
          opaqueWhite += at(x, y) == 0xFFFFFFFF;
      EXPECT_GT(opaqueWhite, 50) << "gauge " << gauge << ", box at " << top;
    }
}

// An ampersand with no character after it hides itself like any other. (Wine's DrawTextW
// draws such a last ampersand as itself; the Windows build leaves that to the platform.)
TEST(CairoGaugeFrame, ALastAmpersandHidesItself) {
  std::string err;
  const auto frame =
      TwoPassFrame::create({{u"&"}, {0}, {100}, {0}}, createPlatformFrameSurface, &err);
  ASSERT_TRUE(frame) << err;
  frame->paint({0});
  const FrameSurface& s = frame->surface();
  for (int y = 160; y < 206; ++y)  // the label's box, inside the hole
    for (int x = 90; x < 190; ++x) ASSERT_EQ(s.pixels()[y * s.width() + x], 0u) << x << "," << y;
}

// Cairo blends an opaque text into a pixel's alpha as into its colours, so the ring cache
// draws such a text once over the finished picture; a library whose texts leave the fourth
// byte alone is found out.
TEST(CairoGaugeFrame, BlendsAnOpaqueTextsAlphaAsItsColours) {
  const FrameStyle style = colouredStyle(SectorAngles::Whole, AlphaForm::Straight);
  for (const ChartCase& chart : charts()) {
    SCOPED_TRACE(chart.name);
    const GaugeLayout layout(chart.header, style);
    std::string err;
    const auto cairo = RingShapes::create(layout, style, createPlatformFrameSurface, &err);
    const auto keeping = RingShapes::create(layout, style, textKeepsFourthByteSurface, &err);
    ASSERT_TRUE(cairo && keeping) << err;
    EXPECT_TRUE(cairo->blendsTextAlpha());
    EXPECT_FALSE(keeping->blendsTextAlpha());
  }
}

TEST(CairoGaugeFrame, TooManyGaugesForTheDrawingLibraryAreRefused) {
  ChartHeader header;
  header.minValues.assign(401, 0);  // 92,280 pixels wide
  header.maxValues.assign(401, 100);
  std::string err;
  EXPECT_EQ(TwoPassFrame::create(header, createPlatformFrameSurface, &err), nullptr);
  EXPECT_NE(err.find("92280"), std::string::npos) << err;
}

}  // namespace
