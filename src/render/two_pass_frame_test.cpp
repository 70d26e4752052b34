#include "render/two_pass_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "render/platform_frame_surface.h"

namespace {

// A finished pixel, in the byte order of the frame's memory.
struct Pixel {
  int b = 0, g = 0, r = 0, a = 0;
  bool operator==(const Pixel&) const = default;
};

void PrintTo(const Pixel& p, std::ostream* os) {
  *os << "(" << p.b << "," << p.g << "," << p.r << "," << p.a << ")";
}

constexpr Pixel kTransparent{0, 0, 0, 0};
constexpr Pixel kTrack{0, 0, 0, 100};
constexpr Pixel kWhite{255, 255, 255, 255};

Pixel pixelAt(const FrameSurface& s, int x, int y) {
  const int row = s.rowOrder() == RowOrder::TopDown ? y : s.height() - 1 - y;
  const std::uint32_t word = s.pixels()[std::size_t(row) * s.width() + x];
  std::uint8_t bytes[4];
  std::memcpy(bytes, &word, 4);
  return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

// Gauge geometry of the chart: centres 230 pixels apart, ring between radius 100 and 140.
constexpr int kCentreY = 140;
int centreX(int gauge) { return 140 + 230 * gauge; }

// The pixel at `degrees` (counter-clockwise as seen) and `radius` from gauge's centre.
Pixel polarPixel(const FrameSurface& s, int gauge, double degrees, double radius) {
  const double a = degrees * std::numbers::pi / 180.0;
  return pixelAt(s, int(std::lround(centreX(gauge) + radius * std::cos(a))),
                 int(std::lround(kCentreY - radius * std::sin(a))));
}

double turn(double degrees) { return std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0); }

// The track runs clockwise from 270 (straight down) through 210 degrees to 60.
bool onTrack(double a) { return turn(270 - a) < 210; }

// The value sector runs from 270 to `angle`, clockwise when the angle is smaller.
bool inSector(double a, int angle) {
  const double sweep = angle - 270.0;
  return sweep < 0 ? turn(270 - a) < -sweep : turn(a - 270) < sweep;
}

// The middle of the ring at `a` when the sector ends at `angle`: white in the sector, the
// track's translucent black elsewhere on the track, nothing beyond it.
Pixel ringColour(double a, int angle) {
  return inSector(a, angle) ? kWhite : onTrack(a) ? kTrack : kTransparent;
}

// Degrees between two directions, the short way round.
double apart(double a, double b) {
  const double d = turn(a - b);
  return std::min(d, 360 - d);
}

std::unique_ptr<TwoPassFrame> makeFrame(const ChartHeader& header) {
  std::string err;
  auto frame = TwoPassFrame::create(header, createPlatformFrameSurface, &err);
  EXPECT_TRUE(frame) << err;
  return frame;
}

const ChartHeader kOneGauge{{u"km/h"}, {0}, {100}, {0}};

struct RegionCase {
  float value;
  int angle;  // where the sector ends
};

void PrintTo(const RegionCase& c, std::ostream* os) { *os << "value " << c.value; }

class Regions : public testing::TestWithParam<RegionCase> {};

TEST_P(Regions, EveryRegionHasItsColourAndAlpha) {
  const RegionCase c = GetParam();
  auto frame = makeFrame(kOneGauge);
  frame->paint({c.value});
  const FrameSurface& s = frame->surface();
  EXPECT_EQ(pixelAt(s, 2, 2), kTransparent) << "background";
  EXPECT_EQ(pixelAt(s, 277, 277), kTransparent) << "background";
  EXPECT_EQ(pixelAt(s, 140, 60), kTransparent) << "hole above the value";
  EXPECT_EQ(pixelAt(s, 140, 232), kTransparent) << "hole below the label";
  // Around the middle of the ring, away from the track's ends and the sector's edge.
  for (double a = 0; a < 360; a += 5) {
    if (apart(a, 270) < 4 || apart(a, 60) < 4 || apart(a, c.angle) < 4) continue;
    EXPECT_EQ(polarPixel(s, 0, a, 120), ringColour(a, c.angle))
        << "value " << c.value << " at " << a;
  }
}

TEST_P(Regions, TheSectorEndsAtItsAngle) {
  const RegionCase c = GetParam();
  auto frame = makeFrame(kOneGauge);
  frame->paint({c.value});
  // Five pixels either side of the edge, clear of its anti-aliasing and of the outline where
  // the edge is one of the track's ends. The two sides differ in every case: an empty sector
  // leaves track on one side and nothing on the other, a full one ends where the track does.
  const double before = c.angle - 2.5, after = c.angle + 2.5;
  ASSERT_NE(ringColour(before, c.angle), ringColour(after, c.angle));
  EXPECT_EQ(polarPixel(frame->surface(), 0, before, 120), ringColour(before, c.angle));
  EXPECT_EQ(polarPixel(frame->surface(), 0, after, 120), ringColour(after, c.angle));
}

// Minimum, middle, maximum, 150 % and −50 % of the range 0..100.
INSTANTIATE_TEST_SUITE_P(TwoPassFrame, Regions,
                         testing::Values(RegionCase{0, 270}, RegionCase{50, 165},
                                         RegionCase{100, 60}, RegionCase{150, -45},
                                         RegionCase{-50, 375}));

TEST(TwoPassFrame, OutlineIsOpaqueWhiteBetweenHoleAndTrack) {
  auto frame = makeFrame(kOneGauge);
  frame->paint({0});
  int peak = 0;
  for (double radius = 97; radius <= 103; radius += 0.5) {
    const Pixel p = polarPixel(frame->surface(), 0, 135, radius);
    EXPECT_TRUE(p.b == p.g && p.g == p.r) << "grey levels only";
    peak = std::max(peak, p.a);
  }
  EXPECT_GE(peak, 250);
  EXPECT_EQ(polarPixel(frame->surface(), 0, 135, 95), kTransparent);
  EXPECT_EQ(polarPixel(frame->surface(), 0, 135, 106), kTrack);
}

TEST(TwoPassFrame, ColoursArePremultipliedByAlpha) {
  auto frame = makeFrame({{u"速度", u"A&&B"}, {0, 0}, {100, 4}, {2, 1}});
  frame->paint({33.3f, 1.0f});
  const FrameSurface& s = frame->surface();
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) {
      const Pixel p = pixelAt(s, x, y);
      ASSERT_TRUE(p.b <= p.a && p.g <= p.a && p.r <= p.a) << x << "," << y;
    }
}

// Gauge 0's hole, kept well clear of its outline at radius 100.
constexpr double kHoleRadius = 97;

bool inHole(int x, int y) { return std::hypot(x - centreX(0), y - kCentreY) <= kHoleRadius; }

// The ink of a text box of gauge 0: how many pixels hold opaque white, and its extent. Only
// the hole counts: the value box's corners reach into the ring, whose ink is not the text's.
struct Ink {
  int opaqueWhite = 0;
  int any = 0;
  int left = 1 << 20, right = -1;
};

Ink inkIn(const FrameSurface& s, const Rect& box) {
  Ink ink;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) {
      if (!inHole(x, y)) continue;
      const Pixel p = pixelAt(s, x, y);
      if (p == kWhite) ++ink.opaqueWhite;
      if (p.a == 0) continue;
      ++ink.any;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
    }
  return ink;
}

const Rect kValueBox{40, 70, 240, 160};
const Rect kLabelBox{90, 160, 190, 206};

Ink valueInk(float value, int places) {
  auto frame = makeFrame({{u""}, {0}, {100}, {places}});
  frame->paint({value});
  return inkIn(frame->surface(), kValueBox);
}

Ink labelInk(const std::u16string& label) {
  auto frame = makeFrame({{label}, {0}, {100}, {0}});
  frame->paint({0});
  return inkIn(frame->surface(), kLabelBox);
}

TEST(TwoPassFrame, ValueTextIsOpaqueWhiteInkThatGrowsWithItsDigits) {
  // Texts narrow enough to stay inside the hole, so that all of their ink is counted, and of
  // digits whose ink sits in the middle of their advance, so that the ink shows the centring.
  const Ink shorter = valueInk(8, 0);  // "8"
  const Ink longer = valueInk(8, 1);   // "8.0"
  EXPECT_GT(shorter.opaqueWhite, 50);
  EXPECT_GT(longer.opaqueWhite, shorter.opaqueWhite);
  EXPECT_GT(longer.right - longer.left, shorter.right - shorter.left);
  // Centred: the ink's middle stays near the box's middle.
  for (const Ink& ink : {shorter, longer}) EXPECT_NEAR((ink.left + ink.right) / 2.0, 140, 6);
}

TEST(TwoPassFrame, LabelTextHandlesAmpersands) {
  EXPECT_GT(labelInk(u"km/h").opaqueWhite, 20);
  EXPECT_GT(labelInk(u"速度").opaqueWhite, 20);
  EXPECT_GT(labelInk(u"&&").any, 0) << "two ampersands draw one";
  // One before a character hides itself and underlines the character: more ink than the
  // character alone, less wide than the ampersand drawn beside it.
  const Ink plain = labelInk(u"W"), marked = labelInk(u"&W"), doubled = labelInk(u"&&W");
  EXPECT_GT(marked.any, plain.any);
  EXPECT_LT(marked.right - marked.left, doubled.right - doubled.left);
}

TEST(TwoPassFrame, NothingIsDrawnInTheHoleOutsideTheTextBoxes) {
  const std::u16string longLabel(40, u'W');
  auto frame = makeFrame({{longLabel}, {0}, {100}, {6}});
  frame->paint({-123456.789f});
  const FrameSurface& s = frame->surface();
  const auto inBox = [](const Rect& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
  };
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) {
      if (!inHole(x, y)) continue;
      if (inBox(kValueBox, x, y) || inBox(kLabelBox, x, y)) continue;
      ASSERT_EQ(pixelAt(s, x, y), kTransparent) << x << "," << y;
    }
  // The long label is cut at both sides of its box.
  const Ink ink = inkIn(s, kLabelBox);
  EXPECT_EQ(ink.left, kLabelBox.left);
  EXPECT_EQ(ink.right, kLabelBox.right - 1);
}

std::vector<std::uint32_t> bytesOf(const TwoPassFrame& frame) {
  const FrameSurface& s = frame.surface();
  return {s.pixels(), s.pixels() + std::size_t(s.width()) * s.height()};
}

// A label is drawn to its first NUL, as a text that ends there.
TEST(TwoPassFrame, ALabelEndsAtItsFirstNul) {
  using namespace std::string_literals;
  struct Case {
    std::u16string label;
    std::u16string drawn;
  } const cases[] = {
      {u"a\0b"s, u"a"},
      {u"km/h\0速度"s, u"km/h"},
      {u"\0WW"s, u""},
  };
  const auto frameOf = [](const std::u16string& label) {
    auto frame = makeFrame({{label}, {0}, {100}, {1}});
    frame->paint({42.5f});
    return bytesOf(*frame);
  };
  for (const Case& c : cases) {
    const std::u16string whole =
        c.label.substr(0, c.drawn.size()) + c.label.substr(c.drawn.size() + 1);
    ASSERT_NE(frameOf(whole), frameOf(c.drawn)) << "what follows the NUL would show";
    EXPECT_TRUE(frameOf(c.label) == frameOf(c.drawn)) << c.label.size();
  }
}

TEST(TwoPassFrame, SameRecordTwiceGivesTheSameBytes) {
  auto frame = makeFrame({{u"a", u"b"}, {0, 0}, {10, 10}, {1, 1}});
  frame->paint({3, 7});
  const auto first = bytesOf(*frame);
  frame->paint({9, 1});
  frame->paint({3, 7});
  EXPECT_TRUE(bytesOf(*frame) == first);
}

TEST(TwoPassFrame, ARecordWithoutValuesIsWhollyTransparent) {
  auto frame = makeFrame({{u"a", u"b"}, {0, 0}, {10, 10}, {1, 1}});
  frame->paint({3, 7});
  frame->paint({});
  for (std::uint32_t word : bytesOf(*frame)) ASSERT_EQ(word, 0u);
}

TEST(TwoPassFrame, FewerValuesDrawOnlyTheFirstGauges) {
  auto frame = makeFrame({{u"a", u"b", u"c"}, {0, 0, 0}, {10, 10, 10}, {0, 0, 0}});
  ASSERT_EQ(frame->width(), 740);
  frame->paint({5});
  const FrameSurface& s = frame->surface();
  EXPECT_EQ(polarPixel(s, 0, 180, 120), kWhite);
  for (int gauge : {1, 2})
    for (double a = 0; a < 360; a += 30)
      EXPECT_EQ(polarPixel(s, gauge, a, 120), kTransparent) << gauge << " at " << a;
  // Nothing right of the first gauge's ring.
  for (int y = 0; y < s.height(); ++y)
    for (int x = 282; x < s.width(); ++x) ASSERT_EQ(pixelAt(s, x, y), kTransparent);
}

TEST(TwoPassFrame, NoGaugesGiveANarrowEmptyFrame) {
  auto frame = makeFrame({});
  EXPECT_EQ(frame->surface().width(), 50);
  EXPECT_EQ(frame->surface().height(), 280);
}

TEST(TwoPassFrame, UndrawableValuesLeaveAnEmptySectorAndStillWriteTheirText) {
  const float nan = std::nanf("");
  const float inf = INFINITY;
  struct Case {
    ChartHeader header;
    float value;
    bool sectorFilled;
  };
  const Case cases[] = {
      {{{u"x"}, {5}, {5}, {0}}, 5, false},       // no range
      {{{u"x"}, {0}, {100}, {0}}, nan, false},   // not a number
      {{{u"x"}, {0}, {100}, {0}}, inf, true},    // a full turn
      {{{u"x"}, {0}, {100}, {0}}, 1e30f, true},  // a full turn, without looping
      {{{u"x"}, {0}, {100}, {300}}, 1.0f / 3, false},
  };
  for (const Case& c : cases) {
    auto frame = makeFrame(c.header);
    frame->paint({c.value});
    EXPECT_EQ(polarPixel(frame->surface(), 0, 180, 120) == kWhite, c.sectorFilled) << c.value;
    EXPECT_GT(inkIn(frame->surface(), kValueBox).any, 0) << c.value;
  }
}

}  // namespace
