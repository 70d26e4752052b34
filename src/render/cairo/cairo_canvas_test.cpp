#include "render/cairo/cairo_canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "render/cairo/cairo_frame_surface.h"
#include "render/platform_frame_surface.h"

namespace {

// The chart's face: "ＭＳ Ｐゴシック".
constexpr std::u16string_view kChartFace = u"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF";
constexpr Colour kWhite = rgb(255, 255, 255);
constexpr Colour kBlue = rgb(0, 0, 255);

std::unique_ptr<CairoFrameSurface> surfaceOf(int width, int height) {
  std::string err;
  auto surface = CairoFrameSurface::create(width, height, &err);
  EXPECT_TRUE(surface) << err;
  return surface;
}

std::uint32_t pixelAt(const FrameSurface& s, int x, int y) {
  return s.pixels()[static_cast<std::size_t>(y) * s.width() + x];
}
std::uint8_t blueAt(const FrameSurface& s, int x, int y) { return pixelAt(s, x, y) & 0xFF; }

// The smallest box holding every pixel whose blue is above `threshold`; empty when none.
Rect inkOf(const FrameSurface& s, int threshold = 0) {
  Rect ink{s.width(), s.height(), 0, 0};
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      if (blueAt(s, x, y) > threshold) {
        ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
               std::max(ink.bottom, y + 1)};
      }
  return ink.width() > 0 ? ink : Rect{};
}

// Selects a new solid brush and pen of `colour`, the pen `width` pixels wide.
void useColour(Canvas& canvas, Colour colour, int width = 2) {
  canvas.select(canvas.createSolidBrush(colour));
  canvas.select(canvas.createPen(width, colour));
}

// The sector of the ring between `inner` and `outer` from 270 degrees to `end`, built as the
// gauge chart builds its sectors.
void ringSector(Canvas& canvas, int x, int y, int outer, int inner, int end) {
  canvas.beginPath();
  canvas.angleArc(x, y, outer, 270, 0);
  canvas.endPath();
  canvas.beginPath();
  canvas.angleArc(x, y, outer, 270, static_cast<float>(end - 270));
  canvas.angleArc(x, y, inner, static_cast<float>(end), static_cast<float>(270 - end));
  canvas.closeFigure();
  canvas.endPath();
}

// The pixel at `degrees` counter-clockwise as seen and `radius` from (x, y).
std::pair<int, int> polar(int x, int y, double radius, double degrees) {
  const double a = degrees * std::numbers::pi / 180;
  return {static_cast<int>(std::lround(x + radius * std::cos(a))),
          static_cast<int>(std::lround(y - radius * std::sin(a)))};
}

TEST(CairoFrameSurface, RefusesSizesWithAReason) {
  const std::pair<int, int> sizes[] = {{92280, 280}, {0, 280}, {280, 0}, {-5, 10}, {40000, 1}};
  for (const auto& [width, height] : sizes) {
    std::string err;
    EXPECT_EQ(createPlatformFrameSurface(width, height, &err), nullptr) << width << "x" << height;
    EXPECT_NE(err.find(std::to_string(width)), std::string::npos) << err;
  }
}

// Cairo's largest side is taken; one pixel more is refused for its size, before any memory is
// asked for: 23 million by 30,000 pixels would be 2.7 TB.
TEST(CairoFrameSurface, TakesSidesUpToCairosLimitAndRefusesLargerOnesForTheirSize) {
  std::string err;
  EXPECT_TRUE(createPlatformFrameSurface(32767, 1, &err)) << err;
  EXPECT_TRUE(createPlatformFrameSurface(1, 32767, &err)) << err;
  const std::pair<int, int> sizes[] = {{32768, 1}, {1, 32768}, {23000050, 30000}};
  for (const auto& [width, height] : sizes) {
    EXPECT_EQ(createPlatformFrameSurface(width, height, &err), nullptr) << width << "x" << height;
    EXPECT_NE(err.find("at most 32767 pixels a side"), std::string::npos) << err;
  }
}

TEST(CairoFrameSurface, PixelsAreTopDownWordsWithoutGapsStartingTransparent) {
  std::string err;
  auto surface = createPlatformFrameSurface(740, 280, &err);
  ASSERT_TRUE(surface) << err;
  EXPECT_EQ(surface->rowOrder(), RowOrder::TopDown);
  EXPECT_EQ(surface->width(), 740);
  EXPECT_EQ(surface->height(), 280);
  EXPECT_EQ(inkOf(*surface), Rect{});
  // The last row's last pixel is the last word: rows follow each other without gaps.
  surface->canvas().fillRect({739, 279, 740, 280}, surface->canvas().createSolidBrush(kBlue));
  EXPECT_EQ(surface->pixels()[740 * 280 - 1], 0xFF0000FFu);
}

TEST(CairoCanvas, FillRectPaintsExactlyItsColumnsAndRowsAsBlueGreenRedAlpha) {
  auto surface = surfaceOf(12, 12);
  Canvas& canvas = surface->canvas();
  const Rect rect{3, 4, 7, 9};
  canvas.fillRect(rect, canvas.createSolidBrush(rgb(0x11, 0x22, 0x33)));
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      const bool inside = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
      EXPECT_EQ(pixelAt(*surface, x, y), inside ? 0xFF112233u : 0u) << x << "," << y;
    }
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(surface->pixels() + 4 * 12 + 3);
  EXPECT_EQ(bytes[0], 0x33);  // blue
  EXPECT_EQ(bytes[1], 0x22);  // green
  EXPECT_EQ(bytes[2], 0x11);  // red
  EXPECT_EQ(bytes[3], 0xFF);  // alpha
}

TEST(CairoCanvas, SelectReturnsTheObjectOfThatKindItReplaces) {
  auto surface = surfaceOf(4, 4);
  Canvas& canvas = surface->canvas();
  const DrawingObject pen = canvas.createPen(2, kWhite);
  const DrawingObject brush = canvas.createSolidBrush(kWhite);
  const DrawingObject font = canvas.createFont(20, kChartFace);
  for (const DrawingObject object : {pen, brush, font}) {
    const DrawingObject stock = canvas.select(object);
    EXPECT_EQ(stock.kind, object.kind);
    EXPECT_NE(stock.id, 0u);
    EXPECT_NE(stock, object);
    EXPECT_EQ(canvas.select(stock), object);
    canvas.deleteObject(object);
    EXPECT_EQ(canvas.select(object).id, 0u) << "a deleted object cannot be selected";
  }
}

TEST(CairoCanvas, RingSectorFillsBetweenItsRadiiAndAngles) {
  auto surface = surfaceOf(300, 300);
  Canvas& canvas = surface->canvas();
  useColour(canvas, kBlue);
  ringSector(canvas, 150, 150, 140, 100, 165);  // clockwise from 270 down to 165
  canvas.fillPath();
  struct Probe {
    double radius, degrees;
    bool filled;
  };
  const Probe probes[] = {{120, 268, true},  {120, 220, true}, {120, 180, true},  {120, 167, true},
                          {120, 163, false}, {120, 90, false}, {120, 0, false},   {120, 272, false},
                          {137, 200, true},  {103, 200, true}, {143, 200, false}, {97, 200, false},
                          {0, 0, false}};
  for (const Probe& p : probes) {
    const auto [x, y] = polar(150, 150, p.radius, p.degrees);
    EXPECT_EQ(blueAt(*surface, x, y), p.filled ? 255 : 0)
        << "r " << p.radius << " at " << p.degrees << " degrees";
  }
}

// An arc from 0 degrees, the right-hand end of the horizontal through the centre.
void circle(Canvas& canvas, int x, int y, int radius, float sweep) {
  canvas.angleArc(x, y, radius, 0, sweep);
}

TEST(CairoCanvas, FillUsesTheAlternateRuleWithoutOutline) {
  auto surface = surfaceOf(100, 100);
  Canvas& canvas = surface->canvas();
  canvas.select(canvas.createSolidBrush(kBlue));
  canvas.select(canvas.createPen(6, rgb(255, 0, 0)));  // must not show
  canvas.beginPath();
  circle(canvas, 50, 50, 40, 360);
  circle(canvas, 50, 50, 20, 360);  // same direction: the alternate rule leaves a hole
  canvas.endPath();
  canvas.fillPath();
  EXPECT_EQ(blueAt(*surface, 50, 50), 0);
  EXPECT_EQ(blueAt(*surface, 50 + 30, 50), 255);
  EXPECT_EQ(blueAt(*surface, 50, 50 - 30), 255);
  EXPECT_EQ(blueAt(*surface, 50 - 45, 50), 0);
  EXPECT_EQ(pixelAt(*surface, 50, 50 - 40) >> 16 & 0xFF, 0) << "no red outline";
}

TEST(CairoCanvas, CurrentPositionCarriesAcrossPathsAndStartsAtTheOrigin) {
  auto surface = surfaceOf(100, 100);
  Canvas& canvas = surface->canvas();
  useColour(canvas, kBlue);
  // A fresh canvas stands at (0, 0): the line runs from there to (30, 50).
  canvas.beginPath();
  canvas.angleArc(50, 50, 20, 180, 0);
  canvas.endPath();
  canvas.strokePath();
  EXPECT_GT(blueAt(*surface, 15, 25), 128);
  // The position is now (30, 50); a new path starts its line there and runs to (70, 50).
  canvas.beginPath();
  canvas.angleArc(50, 80, 20, 0, 0);
  canvas.endPath();
  canvas.fillPath();  // nothing to fill, but the position moved to (70, 80)
  canvas.beginPath();
  canvas.angleArc(50, 10, 20, 0, 0);
  canvas.endPath();
  canvas.strokePath();
  EXPECT_GT(blueAt(*surface, 70, 45), 128) << "line from (70, 80) up to (70, 10)";
  EXPECT_EQ(blueAt(*surface, 50, 45), 0);
}

TEST(CairoCanvas, ArcSweepsAreBoundedAndNonNumbersAreSafe) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float start, sweep;
    bool discFilled;
  };
  const Case cases[] = {{0, 360, true},   {0, 1e30f, true},   {0, -1e30f, true}, {0, inf, true},
                        {0, -inf, true},  {1e30f, 360, true}, {0, nan, false},   {nan, 360, false},
                        {inf, 90, false}, {0, 0, false}};
  for (const Case& c : cases) {
    auto surface = surfaceOf(60, 60);
    Canvas& canvas = surface->canvas();
    useColour(canvas, kBlue);
    canvas.beginPath();
    canvas.angleArc(30, 30, 20, c.start, c.sweep);
    canvas.endPath();
    canvas.fillPath();
    EXPECT_EQ(blueAt(*surface, 30, 30), c.discFilled ? 255 : 0)
        << "start " << c.start << " sweep " << c.sweep;
  }
}

TEST(CairoCanvas, StrokeIsThePenWidthCentredOnTheOutline) {
  for (const int width : {2, 6}) {
    auto surface = surfaceOf(100, 100);
    Canvas& canvas = surface->canvas();
    useColour(canvas, kBlue, width);
    canvas.beginPath();
    circle(canvas, 50, 50, 30, 0);  // only moves to the start, off the probed column
    canvas.endPath();
    canvas.beginPath();
    circle(canvas, 50, 50, 30, 360);
    canvas.endPath();
    canvas.strokePath();
    // Across the outline at the top of the circle, coverage adds up to the width.
    double coverage = 0;
    double weighted = 0;
    for (int y = 0; y < 50; ++y) {
      coverage += blueAt(*surface, 50, y) / 255.0;
      weighted += (y + 0.5) * blueAt(*surface, 50, y) / 255.0;
    }
    EXPECT_NEAR(coverage, width, 0.25) << "pen " << width;
    EXPECT_NEAR(weighted / coverage, 20, 0.25) << "centred on y = 50 - 30";
  }
}

}  // namespace
