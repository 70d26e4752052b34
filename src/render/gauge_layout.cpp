#include "render/gauge_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "render/value_angle.h"

namespace {

// The layout at scale 1, in pixels.
constexpr int kRadius = 140;        // outer radius of every track
constexpr int kInnerRadius = 100;   // the track is 40 wide
constexpr int kPitch = 230;         // from one centre to the next in a row
constexpr int kRowPitch = 2 * kRadius;
constexpr int kOutlineWidth = 2;

int clampedToInt(double length) {
  return static_cast<int>(std::clamp(length, double(INT32_MIN), double(INT32_MAX)));
}

// A frame's side holds `length` scaled, rounded up; a product meant to be whole is not taken
// for a hair more.
int sideOf(double length, double scale) { return clampedToInt(std::ceil(length * scale - 1e-9)); }

}  // namespace

GaugeLayout::GaugeLayout(std::vector<std::int32_t> minValues,
                         std::vector<std::int32_t> maxValues, const FrameStyle& style)
    : minValues_(std::move(minValues)), maxValues_(std::move(maxValues)),
      sectors_(style.sectors) {
  const GaugeArrangement& arrangement = style.arrangement;
  scale_ = arrangement.scale;
  count_ = static_cast<int>(minValues_.size());
  const int perRow = arrangement.columns > 0 ? std::min(count_, arrangement.columns) : count_;
  columns_ = std::max(perRow, 1);
  const int rows = std::max((count_ + columns_ - 1) / columns_, 1);
  margin_ = scaled(arrangement.margin);
  radius_ = scaled(kRadius);
  innerRadius_ = scaled(kInnerRadius);
  outlineWidth_ = std::max(scaled(kOutlineWidth), 1);
  backdrop_ = arrangement.backdrop;
  const int w = innerRadius();
  valueBoxWidth_ = 2 * w;
  valueFontHeight_ = static_cast<int>(0.9 * w);
  labelBoxWidth_ = w;
  labelFontHeight_ = static_cast<int>(0.46 * w);
  textOffsetY_ = static_cast<int>(-0.25 * w);
  placeUnits(style);
  if (direction_ > 0 && endAngle_ < startAngle_) endAngle_ += 360;
  if (direction_ <= 0 && endAngle_ > startAngle_) endAngle_ -= 360;
  // A header row of millions of fields must not overflow the width; no drawing library takes
  // a frame that wide, and the run reports it. Each side holds the last ring's circle whole.
  const double lastCentreX = double(margin_) + scaled(kRadius + double(kPitch) * (perRow - 1));
  const double lastCentreY = double(margin_) + scaled(kRadius + double(kRowPitch) * (rows - 1));
  width_ = std::max(clampedToInt(2.0 * margin_ + sideOf(double(kPitch) * (perRow - 1) +
                                                            2 * kRadius, scale_)),
                    clampedToInt(lastCentreX + radius_ + margin_));
  height_ = std::max(clampedToInt(2.0 * margin_ + sideOf(double(kRowPitch) * rows, scale_)),
                     clampedToInt(lastCentreY + radius_ + margin_));
}

// The still texts stay two pixels inside the hole's edge (anti-aliasing reaches one): the
// label's lower corners, and the unit's box as wide as the hole there, at least the label's.
void GaugeLayout::placeUnits(const FrameStyle& style) {
  for (const GaugeLook& look : style.looks) units_.push_back(!look.unit.empty());
  const double inside = std::max(innerRadius_ - 2, 0);
  const auto halfChordAt = [&](double y) {
    return int(std::sqrt(std::max(inside * inside - y * y, 0.0)));
  };
  const int valueBottom = valueFontHeight_ / 2 + textOffsetY_;
  const int labelBottom = valueBottom + 2 * labelFontHeight_;
  unitLift_ = std::max(labelFontHeight_ / 2, labelBottom - halfChordAt(labelBoxWidth_ / 2.0));
  const int unitTop = valueBottom - unitLift_;
  const int widest = std::max(std::abs(unitTop), std::abs(unitTop + labelFontHeight_));
  unitBoxWidth_ = std::clamp(2 * halfChordAt(widest), labelBoxWidth_, valueBoxWidth_);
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
  const double seen = std::atan2(centreY(i) - y, x - centreX(i)) * 180.0 / std::numbers::pi;
  const double turn = direction_ > 0 ? seen - startAngle_ : startAngle_ - seen;
  return std::fmod(std::fmod(turn, 360.0) + 360.0, 360.0);
}

int GaugeLayout::scaled(double length) const { return clampedToInt(std::lround(length * scale_)); }

// Centres stand at the scaled centres of the unscaled layout, rounded to whole pixels: each
// gauge is the same figure, moved.
int GaugeLayout::centreX(int i) const {
  return clampedToInt(margin_ + double(scaled(kRadius + double(kPitch) * (i % columns_))));
}

int GaugeLayout::centreY(int i) const {
  return clampedToInt(margin_ + double(scaled(kRadius + double(kRowPitch) * (i / columns_))));
}

// Half the outline's pen beyond the radius, rounded up; anti-aliasing one more, and one to
// spare.
Rect GaugeLayout::ringBox(int i) const {
  const int cx = centreX(i), cy = centreY(i);
  const int reach = radius_ + (outlineWidth_ + 1) / 2 + 2;
  return {cx - reach, cy - reach, cx + reach + 1, cy + reach + 1};
}

Rect GaugeLayout::valueBox(int i) const {
  const int cx = centreX(i), cy = centreY(i) - unitLift(i);
  return {cx - valueBoxWidth_ / 2, cy - valueFontHeight_ / 2 + textOffsetY_,
          cx + valueBoxWidth_ / 2, cy + valueFontHeight_ / 2 + textOffsetY_};
}

Rect GaugeLayout::labelBox(int i) const {
  const Rect above = hasUnit(i) ? unitBox(i) : valueBox(i);
  const int cx = centreX(i);
  return {cx - labelBoxWidth_ / 2, above.bottom, cx + labelBoxWidth_ / 2,
          above.bottom + labelFontHeight_};
}

bool GaugeLayout::hasUnit(int i) const {
  return i >= 0 && std::size_t(i) < units_.size() && units_[std::size_t(i)];
}

Rect GaugeLayout::unitBox(int i) const {
  const int cx = centreX(i);
  const int top = valueBox(i).bottom;
  return {cx - unitBoxWidth_ / 2, top, cx + unitBoxWidth_ / 2, top + labelFontHeight_};
}

// The backdrop's disc and its anti-aliased edge hold the label.
Rect GaugeLayout::stillBox(int i) const {
  if (backdrop_ == 0) {
    if (!hasUnit(i)) return labelBox(i);
    const Rect unit = unitBox(i), label = labelBox(i);
    return {unit.left, unit.top, unit.right, label.bottom};
  }
  const int cx = centreX(i), cy = centreY(i);
  const int reach = innerRadius_ + 2;
  return {cx - reach, cy - reach, cx + reach + 1, cy + reach + 1};
}
