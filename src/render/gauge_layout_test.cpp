#include "render/gauge_layout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

GaugeLayout layoutOf(int gauges) {
  return GaugeLayout(std::vector<std::int32_t>(gauges, 0), std::vector<std::int32_t>(gauges, 100));
}

TEST(GaugeLayout, TextBoxesSitInEachGaugesHole) {
  const GaugeLayout layout = layoutOf(3);
  EXPECT_EQ(layout.valueBox(0), (Rect{40, 70, 240, 160}));
  EXPECT_EQ(layout.labelBox(0), (Rect{90, 160, 190, 206}));
  EXPECT_EQ(layout.valueBox(2), (Rect{500, 70, 700, 160}));
  EXPECT_EQ(layout.labelBox(2), (Rect{550, 160, 650, 206}));
  EXPECT_EQ(layout.valueFontHeight(), 90);
  EXPECT_EQ(layout.labelFontHeight(), 46);
}

// A unit stacks under the value and over the label; the still texts (label and unit) stay in
// the hole at every scale, as the rings are drawn under them. Gauges without one keep their
// boxes.
TEST(GaugeLayout, AUnitSitsUnderTheValueAndTheStillTextsStayInTheHole) {
  for (const double scale : {0.25, 0.5, 1.0, 1.33, 2.0, 3.7, 8.0}) {
    SCOPED_TRACE(scale);
    FrameStyle style;
    style.arrangement.scale = scale;
    style.looks = {GaugeLook{{}, {}, std::u16string(u"km/h")}, GaugeLook{}};
    const GaugeLayout plain({0, 0}, {100, 100}, FrameStyle{SectorAngles::Whole, AlphaForm::Straight, style.arrangement});
    const GaugeLayout layout({0, 0}, {100, 100}, style);
    EXPECT_TRUE(layout.hasUnit(0));
    EXPECT_FALSE(layout.hasUnit(1));
    EXPECT_EQ(layout.valueBox(1), plain.valueBox(1));
    EXPECT_EQ(layout.labelBox(1), plain.labelBox(1));
    EXPECT_EQ(layout.stillBox(1), plain.stillBox(1));
    const Rect value = layout.valueBox(0), unit = layout.unitBox(0), label = layout.labelBox(0);
    EXPECT_LT(value.top, plain.valueBox(0).top);
    EXPECT_EQ(unit.top, value.bottom);
    EXPECT_EQ(label.top, unit.bottom);
    EXPECT_EQ(unit.height(), layout.labelFontHeight());
    EXPECT_GE(unit.width(), label.width());
    const Rect still = layout.stillBox(0);
    EXPECT_EQ(still, (Rect{unit.left, unit.top, unit.right, label.bottom}));
    const double cx = layout.centreX(0), cy = layout.centreY(0);
    for (const Rect& box : {unit, label})
      for (const int x : {box.left, box.right})
        for (const int y : {box.top, box.bottom})
          EXPECT_LE(std::hypot(x - cx, y - cy), layout.innerRadius() - 1.0)
              << x << "," << y << " of " << box.left << "," << box.top << "," << box.right
              << "," << box.bottom;
  }
}

TEST(GaugeLayout, RingBoxHoldsTheOutlineAndItsEdge) {
  const GaugeLayout layout = layoutOf(2);
  EXPECT_EQ(layout.ringBox(0), (Rect{-3, -3, 284, 284}));
  EXPECT_EQ(layout.ringBox(1), (Rect{227, -3, 514, 284}));
}

// The track runs clockwise from 270 (straight down) to 60; a sweep counts in that direction.
TEST(GaugeLayout, AnglesSweepsAndTurnsFollowTheTrack) {
  const GaugeLayout layout = layoutOf(2);
  struct Case {
    float value;
    int angle;
    int sweep;
  };
  const Case cases[] = {{0, 270, 0}, {50, 165, 105}, {100, 60, 210}, {-50, 375, -105},
                        {1e30f, -90, 360}};
  for (const Case& c : cases) {
    EXPECT_EQ(layout.angleOf(1, c.value), c.angle) << c.value;
    EXPECT_EQ(layout.sweepOf(c.angle), c.sweep) << c.value;
    EXPECT_EQ(layout.angleAtSweep(c.sweep), c.angle) << c.value;
  }
  // Seen from gauge 1's centre (370, 140): straight down is the start, left is a quarter turn
  // along the track, straight up half a turn.
  EXPECT_NEAR(layout.turnTo(1, 370, 200), 0, 1e-9);
  EXPECT_NEAR(layout.turnTo(1, 300, 140), 90, 1e-9);
  EXPECT_NEAR(layout.turnTo(1, 370, 60), 180, 1e-9);
  EXPECT_NEAR(layout.turnTo(1, 440, 140), 270, 1e-9);
}

// Gliding frames keep the angle's fraction; whole-degree frames truncate it.
TEST(GaugeLayout, ExactAnglesKeepTheirFraction) {
  const GaugeLayout exact({0}, {100}, FrameStyle{SectorAngles::Exact, AlphaForm::Straight, {}});
  EXPECT_FLOAT_EQ(exact.angleOf(0, 25), 217.5f);
  EXPECT_FLOAT_EQ(exact.sweepOf(217.5f), 52.5f);
  EXPECT_FLOAT_EQ(exact.angleAtSweep(52.5f), 217.5f);
  EXPECT_EQ(GaugeLayout({0}, {100}).angleOf(0, 25), 217.0f);
}

// A gauge needs its minimum and its maximum; a record draws its first gauges only.
TEST(GaugeLayout, DrawsTheGaugesWithValuesAndARange) {
  const GaugeLayout layout({0, 0, 0}, {10, 10});
  EXPECT_EQ(layout.gaugeCount(), 3);
  EXPECT_EQ(layout.drawnGauges(0), 0u);
  EXPECT_EQ(layout.drawnGauges(1), 1u);
  EXPECT_EQ(layout.drawnGauges(5), 2u);
  EXPECT_EQ(layout.width(), 740);
  EXPECT_EQ(layout.height(), 280);
}

}  // namespace

namespace {

GaugeLayout arranged(int gauges, GaugeArrangement arrangement) {
  return GaugeLayout(std::vector<std::int32_t>(gauges, 0), std::vector<std::int32_t>(gauges, 100),
                     FrameStyle{SectorAngles::Whole, AlphaForm::Straight, arrangement});
}

// Every length scales; the frame is rounded up to whole pixels, the centres to the nearest;
// rows of gauges stand one gauge's height apart; a margin moves everything.
TEST(GaugeLayout, ArrangementsScaleRowAndMoveTheGauges) {
  struct Case {
    const char* name;
    int gauges;
    GaugeArrangement arrangement;
    int width, height;
    int lastX, lastY;  // the last gauge's centre
    int radius, inner, outline;
  } const cases[] = {
      {"as ever", 3, {}, 740, 280, 600, 140, 140, 100, 2},
      {"scale 2", 3, {2, 0, 0, 0}, 1480, 560, 1200, 280, 280, 200, 4},
      {"scale 1.33", 1, {1.33, 0, 0, 0}, 373, 373, 186, 186, 186, 133, 3},
      {"scale 0.25", 2, {0.25, 0, 0, 0}, 128, 70, 93, 35, 35, 25, 1},
      {"two columns", 4, {1, 2, 0, 0}, 510, 560, 370, 420, 140, 100, 2},
      {"three columns of two gauges", 2, {1, 3, 0, 0}, 510, 280, 370, 140, 140, 100, 2},
      {"margin 10", 3, {1, 0, 10, 0}, 760, 300, 610, 150, 140, 100, 2},
      {"margin 10 at scale 2", 1, {2, 0, 10, 0}, 600, 600, 300, 300, 280, 200, 4},
      {"one column", 3, {1, 1, 0, 0}, 280, 840, 140, 700, 140, 100, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GaugeLayout layout = arranged(c.gauges, c.arrangement);
    EXPECT_EQ(layout.width(), c.width);
    EXPECT_EQ(layout.height(), c.height);
    EXPECT_EQ(layout.centreX(c.gauges - 1), c.lastX);
    EXPECT_EQ(layout.centreY(c.gauges - 1), c.lastY);
    EXPECT_EQ(layout.outerRadius(), c.radius);
    EXPECT_EQ(layout.innerRadius(), c.inner);
    EXPECT_EQ(layout.outlineWidth(), c.outline);
  }
}

TEST(GaugeLayout, TextScalesWithTheHole) {
  const GaugeLayout layout = arranged(1, {2, 0, 0, 0});
  EXPECT_EQ(layout.valueFontHeight(), 180);
  EXPECT_EQ(layout.labelFontHeight(), 92);
  EXPECT_EQ(layout.valueBox(0), (Rect{80, 140, 480, 320}));
  EXPECT_EQ(layout.labelBox(0), (Rect{180, 320, 380, 412}));
}

// The still box holds the label and, with a backdrop, the hole's disc; neighbours' never meet.
TEST(GaugeLayout, StillBoxesHoldTheBackdropAndNeverMeet) {
  EXPECT_EQ(arranged(2, {}).stillBox(1), arranged(2, {}).labelBox(1));
  for (double scale : {0.25, 0.7, 1.0, 8.0}) {
    const GaugeLayout layout = arranged(4, {scale, 2, 0, 255});
    const Rect a = layout.stillBox(0), b = layout.stillBox(1), c = layout.stillBox(2);
    EXPECT_LE(a.right, b.left) << scale;
    EXPECT_LE(a.bottom, c.top) << scale;
    const int reach = layout.innerRadius() + 1;
    EXPECT_LE(a.left, layout.centreX(0) - reach) << scale;
    EXPECT_GE(a.bottom, layout.centreY(0) + reach) << scale;
  }
}

}  // namespace
