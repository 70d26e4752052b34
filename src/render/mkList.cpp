#include "render/mkList.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstdint>
#include <utility>

#include "render/value_angle.h"
#include "render/value_text.h"
#include "render/visible_text.h"

namespace {

// "ＭＳ Ｐゴシック": fullwidth M, S, a space, fullwidth P, then the katakana for "gothic".
constexpr std::u16string_view kFaceName = u"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF";

// A solid blue whose level is the low byte of `level`: the mask pass writes opacity as blue.
constexpr Colour blueAtLevel(std::int32_t level) { return Colour(level & 0xFF) << 16; }

// The colour that draws both passes at once: red and green of the colour pass, blue (the
// opacity) of the mask pass.
constexpr Colour bothPasses(Colour colourPass, Colour maskPass) {
  return (colourPass & 0x00FFFF) | (maskPass & 0xFF0000);
}

}  // namespace

mkList::mkList(std::vector<std::int32_t> minValues, std::vector<std::int32_t> maxValues,
               std::vector<std::int32_t> precisions, std::vector<std::u16string> labels)
    : valueAlpha(255),
      trackAlpha(100),
      foreColor(0xFFFFFF),
      startAngle(270),
      endAngle(60),
      minValues(std::move(minValues)),
      maxValues(std::move(maxValues)),
      precisions(std::move(precisions)),
      labels(std::move(labels)),
      direction(-1),
      radius(140),
      thickness(40),
      pitch(230),
      centerX(radius),
      centerY(radius) {
  const int w = radius - thickness;
  valueBoxWidth = 2 * w;
  valueFontHeight = static_cast<int>(0.9 * w);
  labelBoxWidth = w;
  labelFontHeight = static_cast<int>(0.46 * w);
  textOffsetY = static_cast<int>(-0.25 * w);
  count = static_cast<int>(this->minValues.size());
  if (direction > 0 && endAngle < startAngle) endAngle += 360;
  if (direction <= 0 && endAngle > startAngle) endAngle -= 360;
  // A header row of millions of fields must not overflow the width; no drawing library takes
  // a frame that wide, and the run reports it.
  const std::int64_t width = std::int64_t(pitch) * (count - 1) + 2 * radius;
  imageWidth = static_cast<int>(std::min<std::int64_t>(width, INT32_MAX));
  imageHeight = 2 * radius;
}

mkList::~mkList() {
  if (!hdc) return;
  hdc->select(savedPen);
  hdc->select(savedBrush);
  hdc->select(savedFont);
  for (DrawingObject object :
       {forePen, valueMaskPen, bothValuePen, valueFont, labelFont, backBrush, maskBackBrush,
        foreBrush, valueMaskBrush, trackMaskBrush, bothTrackBrush, bothValueBrush})
    hdc->deleteObject(object);
}

// The drawing objects belong to the canvas, so they come into being when it is attached.
void mkList::createObjects() {
  backBrush = hdc->createSolidBrush(0);
  maskBackBrush = hdc->createSolidBrush(0);
  foreBrush = hdc->createSolidBrush(foreColor);
  valueMaskBrush = hdc->createSolidBrush(blueAtLevel(valueAlpha));
  trackMaskBrush = hdc->createSolidBrush(blueAtLevel(trackAlpha));
  forePen = hdc->createPen(2, foreColor);
  valueMaskPen = hdc->createPen(2, blueAtLevel(valueAlpha));
  valueFont = hdc->createFont(valueFontHeight, kFaceName);
  labelFont = hdc->createFont(labelFontHeight, kFaceName);
  bothTrackBrush = hdc->createSolidBrush(bothPasses(0, blueAtLevel(trackAlpha)));
  bothValueBrush = hdc->createSolidBrush(bothPasses(foreColor, blueAtLevel(valueAlpha)));
  bothValuePen = hdc->createPen(2, bothPasses(foreColor, blueAtLevel(valueAlpha)));
  // The track is the background's colour in the colour pass.
  maskPass_ = {maskBackBrush, trackMaskBrush, valueMaskBrush, valueMaskPen};
  colourPass_ = {backBrush, backBrush, foreBrush, forePen};
  bothPasses_ = {backBrush, bothTrackBrush, bothValueBrush, bothValuePen};
}

void mkList::afterHDC(Canvas& canvas) {
  hdc = &canvas;
  createObjects();
  hdc->setTransparentTextBackground();
  savedPen = hdc->select(forePen);
  savedBrush = hdc->select(foreBrush);
  savedFont = hdc->select(valueFont);
}

Rect mkList::valueBox(int i) const {
  const int cx = centerX + pitch * i;
  return {cx - valueBoxWidth / 2, centerY - valueFontHeight / 2 + textOffsetY,
          cx + valueBoxWidth / 2, centerY + valueFontHeight / 2 + textOffsetY};
}

Rect mkList::labelBox(int i) const {
  const int cx = centerX + pitch * i;
  const int top = centerY + valueFontHeight / 2 + textOffsetY;
  return {cx - labelBoxWidth / 2, top, cx + labelBoxWidth / 2, top + labelFontHeight};
}

// The sector of gauge i's ring between the inner and outer radius from startAngle to
// `sectorEnd`. A throw-away path first moves the current position to the outer arc's start,
// so that the figure does not begin with a line from wherever the last one ended.
void mkList::ringSectorPath(int i, int sectorEnd) {
  const int x = centerX + pitch * i;
  const int y = centerY;
  const int inner = radius - thickness;
  hdc->beginPath();
  hdc->angleArc(x, y, radius, static_cast<float>(startAngle), 0.0f);
  hdc->endPath();
  hdc->beginPath();
  hdc->angleArc(x, y, radius, static_cast<float>(startAngle),
                static_cast<float>(sectorEnd - startAngle));
  hdc->angleArc(x, y, inner, static_cast<float>(sectorEnd),
                static_cast<float>(startAngle - sectorEnd));
  hdc->closeFigure();
  hdc->endPath();
}

void mkList::outsidePath(int i) { ringSectorPath(i, endAngle); }

void mkList::insidePath(int angle, int i) { ringSectorPath(i, angle); }

std::size_t mkList::drawnGauges(std::size_t valueCount) const {
  // A gauge needs its range; the frame has room for `count` gauges only.
  return std::min({valueCount, minValues.size(), maxValues.size()});
}

void mkList::draw(std::vector<float> values, bool maskPass) {
  const PassObjects& pass = maskPass ? maskPass_ : colourPass_;
  hdc->fillRect({0, 0, imageWidth, imageHeight}, pass.back);
  for (std::size_t i = 0; i < drawnGauges(values.size()); ++i) {
    drawRingAndValue(static_cast<int>(i), values[i], pass);
    drawLabel(static_cast<int>(i));
  }
}

void mkList::drawStill() {
  hdc->fillRect({0, 0, imageWidth, imageHeight}, bothPasses_.back);
  hdc->setTextColour(foreColor);
  for (int i = 0; i < count; ++i) drawLabel(i);
}

void mkList::drawMoving(const std::vector<float>& values) {
  const std::size_t drawn = drawnGauges(values.size());
  for (std::size_t i = drawn; i < static_cast<std::size_t>(count); ++i)
    hdc->fillRect(labelBox(static_cast<int>(i)), bothPasses_.back);
  for (std::size_t i = 0; i < drawn; ++i)
    drawRingAndValue(static_cast<int>(i), values[i], bothPasses_);
}

int mkList::angleOf(int i, float value) const {
  const auto at = static_cast<std::size_t>(i);
  return valueAngle(value, minValues[at], maxValues[at], startAngle, endAngle);
}

std::u16string mkList::valueTextOf(int i, float value) const {
  const auto at = static_cast<std::size_t>(i);
  return valueText(value, at < precisions.size() ? precisions[at] : 0);
}

void mkList::drawRingAndValue(int i, float value, const PassObjects& pass) {
  drawRingIn(i, angleOf(i, value), pass);
  drawValueText(i, valueTextOf(i, value));
}

void mkList::drawRingIn(int i, int angle, const PassObjects& pass) {
  // The track covers whatever an earlier gauge's wide value text left there, in both passes
  // alike: were it covered in the mask pass alone, that text would keep its white over the
  // track's alpha, a colour brighter than its alpha allows.
  hdc->select(pass.track);
  outsidePath(i);
  hdc->fillPath();
  hdc->select(pass.valuePen);
  hdc->select(pass.valueBrush);
  insidePath(angle, i);
  hdc->fillPath();
  outsidePath(i);
  hdc->strokePath();
}

void mkList::drawRing(int i, int angle) { drawRingIn(i, angle, bothPasses_); }

void mkList::drawValueText(int i, const std::u16string& text) {
  hdc->setTextColour(foreColor);
  hdc->select(valueFont);
  hdc->drawText(text, valueBox(i));
}

mkList::RingObjects mkList::ringObjects() const {
  return {bothPasses_.back, bothPasses_.track, bothPasses_.valueBrush, bothPasses_.valuePen};
}

// The outline's pen reaches a pixel beyond the radius; anti-aliasing one more.
Rect mkList::ringBox(int i) const {
  const int cx = centerX + pitch * i;
  const int reach = radius + 3;
  return {cx - reach, centerY - reach, cx + reach + 1, centerY + reach + 1};
}

int mkList::sweepOf(int angle) const {
  return direction > 0 ? angle - startAngle : startAngle - angle;
}

int mkList::angleAtSweep(int sweep) const {
  return direction > 0 ? startAngle + sweep : startAngle - sweep;
}

double mkList::turnTo(int i, double x, double y) const {
  const double seen = std::atan2(centerY - y, x - (centerX + pitch * i)) * 180.0 / std::numbers::pi;
  const double turn = direction > 0 ? seen - startAngle : startAngle - seen;
  return std::fmod(std::fmod(turn, 360.0) + 360.0, 360.0);
}

void mkList::drawLabel(int i) {
  const auto at = static_cast<std::size_t>(i);
  hdc->select(labelFont);
  hdc->drawText(at < labels.size() ? visiblePart(labels[at]) : u"", labelBox(i));
}
