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
