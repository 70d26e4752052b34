#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "input/chart_data.h"
#include "render/frame_style.h"
#include "render/rect.h"

// The geometry of a gauge chart: one circular gauge per column of the chart data file, side by
// side. Computed from the header's minimums and maximums and nothing else; it draws nothing.
// The painter (mkList) draws from it, the ring cache (RingLayer) measures by it.
//
// Angles are degrees counter-clockwise as seen from the positive x axis: 270 is straight below
// a gauge's centre, 60 is 30 degrees right of straight up. Every track runs clockwise from 270
// to 60. A sweep is how far a sector reaches from the track's start, in degrees, positive in
// the track's direction. A value's angle is a whole degree or, for gliding frames, exact.
// Lengths are pixels.
class GaugeLayout {
 public:
  // The number of gauges is the number of minimums; a gauge needs its maximum to be drawn.
  GaugeLayout(std::vector<std::int32_t> minValues, std::vector<std::int32_t> maxValues,
              const FrameStyle& style = {});
  explicit GaugeLayout(const ChartHeader& header, const FrameStyle& style = {});

  // The frame's width and height.
  int width() const { return width_; }
  int height() const { return height_; }
  int gaugeCount() const { return count_; }
  // The gauges a record of `valueCount` values draws: those with a range, up to the first
  // that has none.
  std::size_t drawnGauges(std::size_t valueCount) const;

  int centreX(int i) const { return firstCentreX_ + pitch_ * i; }
  int centreY() const { return centreY_; }
  int outerRadius() const { return radius_; }
  int innerRadius() const { return radius_ - thickness_; }
  int startAngle() const { return startAngle_; }
  int endAngle() const { return endAngle_; }

  // The angle at which gauge i's value sector ends for `value` (see value_angle.h), whole or
  // exact as the style says.
  float angleOf(int i, float value) const;
  float sweepOf(float angle) const;
  float angleAtSweep(float sweep) const;
  // The direction from gauge i's centre to the point (x, y), as a sweep: 0 up to 360.
  double turnTo(int i, double x, double y) const;

  // Every pixel gauge i's ring can touch, at any angle: its circle and the outline's width.
  Rect ringBox(int i) const;
  // The value text's box in gauge i's hole; its height is the value font's cell height.
  Rect valueBox(int i) const;
  // The label's box below it; its height is the label font's cell height.
  Rect labelBox(int i) const;
  int valueFontHeight() const { return valueFontHeight_; }
  int labelFontHeight() const { return labelFontHeight_; }

 private:
  std::vector<std::int32_t> minValues_;
  std::vector<std::int32_t> maxValues_;
  SectorAngles sectors_ = SectorAngles::Whole;
  int count_ = 0;
  int startAngle_ = 270;
  int endAngle_ = 60;
  int direction_ = -1;  // above 0 counter-clockwise, else clockwise (as seen)
  int radius_ = 140;    // outer radius of every track
  int thickness_ = 40;  // width of the ring
  int pitch_ = 230;     // distance between neighbouring centres
  int firstCentreX_ = 0;  // centre of gauge 0
  int centreY_ = 0;       // centre of every gauge
  int width_ = 0;
  int height_ = 0;
  int valueBoxWidth_ = 0;
  int valueFontHeight_ = 0;
  int labelBoxWidth_ = 0;
  int labelFontHeight_ = 0;
  int textOffsetY_ = 0;  // vertical shift of both text boxes, negative is upwards
};
