#include "render/gauge_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "render/value_angle.h"

GaugeLayout::GaugeLayout(std::vector<std::int32_t> minValues,
                         std::vector<std::int32_t> maxValues, const FrameStyle& style)
    : minValues_(std::move(minValues)), maxValues_(std::move(maxValues)),
      sectors_(style.sectors) {
  firstCentreX_ = radius_;
  centreY_ = radius_;
  const int w = innerRadius();
  valueBoxWidth_ = 2 * w;
  valueFontHeight_ = static_cast<int>(0.9 * w);
  labelBoxWidth_ = w;
  labelFontHeight_ = static_cast<int>(0.46 * w);
  textOffsetY_ = static_cast<int>(-0.25 * w);
  count_ = static_cast<int>(minValues_.size());
  if (direction_ > 0 && endAngle_ < startAngle_) endAngle_ += 360;
  if (direction_ <= 0 && endAngle_ > startAngle_) endAngle_ -= 360;
  // A header row of millions of fields must not overflow the width; no drawing library takes
  // a frame that wide, and the run reports it.
  const std::int64_t width = std::int64_t(pitch_) * (count_ - 1) + 2 * radius_;
  width_ = static_cast<int>(std::min<std::int64_t>(width, INT32_MAX));
  height_ = 2 * radius_;
}

GaugeLayout::GaugeLayout(const ChartHeader& header, const FrameStyle& style)
    : GaugeLayout(header.minValues, header.maxValues, style) {}

std::size_t GaugeLayout::drawnGauges(std::size_t valueCount) const {
  // A gauge needs its range; the frame has room for `count_` gauges only.
  return std::min({valueCount, minValues_.size(), maxValues_.size()});
}

float GaugeLayout::angleOf(int i, float value) const {
  const auto at = static_cast<std::size_t>(i);
  if (sectors_ == SectorAngles::Exact)
    return exactValueAngle(value, minValues_[at], maxValues_[at], startAngle_, endAngle_);
  return float(valueAngle(value, minValues_[at], maxValues_[at], startAngle_, endAngle_));
}

float GaugeLayout::sweepOf(float angle) const {
  const auto start = float(startAngle_);
  return direction_ > 0 ? angle - start : start - angle;
}

float GaugeLayout::angleAtSweep(float sweep) const {
  const auto start = float(startAngle_);
  return direction_ > 0 ? start + sweep : start - sweep;
}

double GaugeLayout::turnTo(int i, double x, double y) const {
  const double seen = std::atan2(centreY_ - y, x - centreX(i)) * 180.0 / std::numbers::pi;
  const double turn = direction_ > 0 ? seen - startAngle_ : startAngle_ - seen;
  return std::fmod(std::fmod(turn, 360.0) + 360.0, 360.0);
}

// The outline's pen reaches a pixel beyond the radius; anti-aliasing one more.
Rect GaugeLayout::ringBox(int i) const {
  const int cx = centreX(i);
  const int reach = radius_ + 3;
  return {cx - reach, centreY_ - reach, cx + reach + 1, centreY_ + reach + 1};
}

Rect GaugeLayout::valueBox(int i) const {
  const int cx = centreX(i);
  return {cx - valueBoxWidth_ / 2, centreY_ - valueFontHeight_ / 2 + textOffsetY_,
          cx + valueBoxWidth_ / 2, centreY_ + valueFontHeight_ / 2 + textOffsetY_};
}

Rect GaugeLayout::labelBox(int i) const {
  const int cx = centreX(i);
  const int top = centreY_ + valueFontHeight_ / 2 + textOffsetY_;
  return {cx - labelBoxWidth_ / 2, top, cx + labelBoxWidth_ / 2, top + labelFontHeight_};
}
