#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "input/chart_data.h"
#include "render/frame_style.h"
#include "render/rect.h"

// The geometry of a gauge chart: one circular gauge per column of the chart data file, side by
// side in rows as the arrangement asks. Computed from the header's minimums and maximums and the
// arrangement; it draws nothing. A frame makes it once and hands it to the painter (mkList),
// which draws from it, and to the ring cache (RingShapes, RingPicture), which measures and
// blends by it. Every gauge is the same figure moved by whole pixels.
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

  int centreX(int i) const;
  int centreY(int i) const;
  int outerRadius() const { return radius_; }
  int innerRadius() const { return innerRadius_; }
  // The width of the pen that outlines each track.
  int outlineWidth() const { return outlineWidth_; }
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
  // Whether gauge i draws a unit text, and its box: under the value, in the label's size, as
  // wide as the hole there, with the label under it. The three texts then sit higher in the hole, at least half a
  // label's height, and so far that the label's box stays inside the hole: the still texts
  // must not reach the ring, which is drawn under them.
  bool hasUnit(int i) const;
  Rect unitBox(int i) const;
  int valueFontHeight() const { return valueFontHeight_; }
  int labelFontHeight() const { return labelFontHeight_; }
  // The opacity of the translucent black that fills each hole (the disc inside the inner
  // radius) under the value text and the label; 0 when the holes stay clear.
  int backdrop() const { return backdrop_; }
  // Every pixel gauge i draws before any record's values: its label, its unit and, with a
  // backdrop, the backdrop's disc. No other gauge draws there.
  Rect stillBox(int i) const;

 private:
  // A length of the unscaled layout at the layout's scale, to the nearest whole pixel.
  int scaled(double length) const;
  void placeUnits(const FrameStyle& style);
  // How far gauge i's texts sit above where they sit without a unit.
  int unitLift(int i) const { return hasUnit(i) ? unitLift_ : 0; }

  std::vector<std::int32_t> minValues_;
  std::vector<std::int32_t> maxValues_;
  SectorAngles sectors_ = SectorAngles::Whole;
  int count_ = 0;
  int startAngle_ = 270;
  int endAngle_ = 60;
  int direction_ = -1;  // above 0 counter-clockwise, else clockwise (as seen)
  double scale_ = 1;
  int columns_ = 1;          // gauges in a row
  int margin_ = 0;           // pixels before the first row and column
  int radius_ = 0;           // outer radius of every track
  int innerRadius_ = 0;      // radius of every hole
  int outlineWidth_ = 0;
  int backdrop_ = 0;
  int width_ = 0;
  int height_ = 0;
  int valueBoxWidth_ = 0;
  int valueFontHeight_ = 0;
  int labelBoxWidth_ = 0;
  int labelFontHeight_ = 0;
  int textOffsetY_ = 0;  // vertical shift of both text boxes, negative is upwards
  std::vector<bool> units_;  // by gauge: whether it draws a unit text
  int unitLift_ = 0;
  int unitBoxWidth_ = 0;
};
