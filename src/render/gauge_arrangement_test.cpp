// Frames laid out for footage, against the frames of the layout as ever: what each option
// must change, and that it changes nothing else.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "render/two_pass_frame.h"
#include "render/gauge_layout.h"
#include "render/platform_frame_surface.h"

namespace {

// A frame's pixels, top-down, as 0xAARRGGBB words premultiplied, as the two passes leave them.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
  int alphaAt(int x, int y) const { return int(at(x, y) >> 24); }
};

Picture drawn(const ChartHeader& header, const std::vector<float>& values,
              const GaugeArrangement& arrangement = {}) {
  std::string err;
  const auto frame = TwoPassFrame::create(header, createPlatformFrameSurface, &err,
                                        {SectorAngles::Whole, AlphaForm::Premultiplied, arrangement});
  EXPECT_TRUE(frame) << err;
  if (!frame) return {};
  frame->paint(values);
  Picture picture{frame->width(), frame->height(), {}};
  const std::uint32_t* pixels = frame->surface().pixels();
  for (int y = 0; y < picture.height; ++y) {
    const int row = frame->surface().rowOrder() == RowOrder::TopDown ? y : picture.height - 1 - y;
    picture.pixels.insert(picture.pixels.end(), pixels + std::size_t(row) * picture.width,
                          pixels + std::size_t(row + 1) * picture.width);
  }
  return picture;
}

const ChartHeader kTwo{{u"速度", u"rpm"}, {0, -20}, {100, 50}, {0, 1}};
const std::vector<float> kTwoValues{63, 12.5f};

// Whether two pixels differ by at most one level in each byte.
bool nearlyEqual(std::uint32_t a, std::uint32_t b) {
  for (int shift = 0; shift < 32; shift += 8)
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 1) return false;
  return true;
}

// The outlines the frame's edges cut show again in the margin; everything else is as ever.
// Cairo's stroker does not round an outline's edge quite alike at every place: a moved figure
// may differ by a level at a few pixels.
TEST(GaugeArrangement, AMarginMovesEveryPixelAndShowsTheCutOutlines) {
  const Picture plain = drawn(kTwo, kTwoValues);
  const Picture framed = drawn(kTwo, kTwoValues, {1, 0, 10, 0});
  ASSERT_EQ(framed.width, plain.width + 20);
  ASSERT_EQ(framed.height, plain.height + 20);
  const int reach = 3;  // the outline's pen beyond the radius, and its anti-aliased edge
  int rounded = 0;
  for (int y = 0; y < framed.height; ++y)
    for (int x = 0; x < framed.width; ++x) {
      const bool inside = x >= 10 && x < plain.width + 10 && y >= 10 && y < plain.height + 10;
      const bool nearby = x >= 10 - reach && x < plain.width + 10 + reach && y >= 10 - reach &&
                          y < plain.height + 10 + reach;
      if (inside) {
        const std::uint32_t was = plain.at(x - 10, y - 10);
        rounded += framed.at(x, y) != was;
        ASSERT_TRUE(nearlyEqual(framed.at(x, y), was)) << x << ", " << y;
      } else if (!nearby) {
        ASSERT_EQ(framed.at(x, y), 0u) << x << ", " << y;
      }
    }
  EXPECT_LT(rounded, 20);
  // The first ring's outline left of the frame's old edge.
  EXPECT_GT(framed.alphaAt(9, 150), 0);
}

// Gauges 3 and 4 in the second row are gauges 1 and 2 of a one-row frame, moved down by one
// gauge's height; only the rows where the first row's rings reach down differ.
TEST(GaugeArrangement, ASecondRowHoldsTheGaugesOfAOneRowFrame) {
  const ChartHeader four{{u"速度", u"rpm", u"速度", u"rpm"}, {0, -20, 0, -20}, {100, 50, 100, 50},
                         {0, 1, 0, 1}};
  const Picture rows = drawn(four, {63, 12.5f, 63, 12.5f}, {1, 2, 0, 0});
  const Picture oneRow = drawn(kTwo, kTwoValues);
  ASSERT_EQ(rows.width, 510);
  ASSERT_EQ(rows.height, 560);
  const int reachBelow = 4;  // the outline's pen and its anti-aliased edge
  for (int y = reachBelow; y < 280; ++y)
    for (int x = 0; x < 510; ++x)
      ASSERT_EQ(rows.at(x, y + 280), oneRow.at(x, y)) << x << ", " << y;
  for (int y = 0; y < 280 - reachBelow; ++y)
    for (int x = 0; x < 510; ++x) ASSERT_EQ(rows.at(x, y), oneRow.at(x, y)) << x << ", " << y;
}

// Halved by averaging 2 × 2 pixels, a frame drawn at twice the size shows the same shapes in
// the same places: inside every region, 2 pixels or more from its edges (where the frame as
// ever is one colour in the 5 × 5 square around a pixel), the halved frame is that colour.
// Edges are anti-aliased differently at each size (GDI does not anti-alias them at all), and
// the texts, hinted to each size, are left out.
TEST(GaugeArrangement, TwiceTheScaleHalvedIsTheFrameAsEver) {
  const Picture plain = drawn(kTwo, kTwoValues);
  const Picture twice = drawn(kTwo, kTwoValues, {2, 0, 0, 0});
  ASSERT_EQ(twice.width, 2 * plain.width);
  ASSERT_EQ(twice.height, 2 * plain.height);
  const GaugeLayout layout(kTwo);
  const auto inText = [&](int x, int y) {
    for (int g = 0; g < 2; ++g)
      for (const Rect& box : {layout.valueBox(g), layout.labelBox(g)})
        if (x >= box.left - 2 && x < box.right + 2 && y >= box.top - 2 && y < box.bottom + 2)
          return true;
    return false;
  };
  const auto inside = [&](int x, int y) {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        if (plain.at(x + dx, y + dy) != plain.at(x, y)) return false;
    return true;
  };
  long compared = 0;
  for (int y = 2; y < plain.height - 2; ++y)
    for (int x = 2; x < plain.width - 2; ++x) {
      if (inText(x, y) || !inside(x, y)) continue;
      for (int shift = 0; shift < 32; shift += 8) {
        const auto level = [&](int px, int py) { return int((twice.at(px, py) >> shift) & 0xFF); };
        const int halved = (level(2 * x, 2 * y) + level(2 * x + 1, 2 * y) +
                            level(2 * x, 2 * y + 1) + level(2 * x + 1, 2 * y + 1) + 2) / 4;
        ASSERT_LE(std::abs(halved - int((plain.at(x, y) >> shift) & 0xFF)), 1) << x << ", " << y;
      }
      ++compared;
    }
  EXPECT_GT(compared, plain.width * plain.height / 2);
}

// Where no text lies, the hole shows the backdrop's black at its opacity, or nothing.
TEST(GaugeArrangement, ABackdropFillsTheHoleUnderTheText) {
  const ChartHeader one{{u""}, {0}, {100}, {0}};
  for (int backdrop : {0, 100, 255}) {
    SCOPED_TRACE(backdrop);
    const Picture picture = drawn(one, {5}, {1, 0, 0, backdrop});
    const GaugeLayout layout(one, {SectorAngles::Whole, AlphaForm::Straight, {1, 0, 0, backdrop}});
    const Rect text = layout.valueBox(0);
    int checked = 0;
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x) {
        const double r = std::hypot(x + 0.5 - layout.centreX(0), y + 0.5 - layout.centreY(0));
        const bool inText = x >= text.left && x < text.right && y >= text.top && y < text.bottom;
        if (r > layout.innerRadius() - 3 || inText) continue;  // the outline's pen
        ASSERT_EQ(picture.at(x, y), std::uint32_t(backdrop) << 24) << x << ", " << y;
        ++checked;
      }
    EXPECT_GT(checked, 10'000);
    // The track keeps its own opacity, whatever lies in the hole.
    EXPECT_EQ(picture.alphaAt(layout.centreX(0) - 120, layout.centreY(0)), 100);
  }
}

}  // namespace
