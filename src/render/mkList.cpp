#include "render/mkList.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "render/value_text.h"
#include "render/visible_text.h"

namespace {

// "ＭＳ Ｐゴシック": fullwidth M, S, a space, fullwidth P, then the katakana for "gothic".
constexpr std::u16string_view kFaceName = u"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF";

// A solid blue whose level is the low byte of `level`: the mask pass writes opacity as blue.
constexpr Colour blueAtLevel(std::int32_t level) { return Colour(level & 0xFF) << 16; }

constexpr Colour kWhite = rgb(255, 255, 255);

// The colour that draws both passes at once: red and green of the colour pass, blue (the
// opacity) of the mask pass.
constexpr Colour bothPasses(Colour colourPass, Colour maskPass) {
  return (colourPass & 0x00FFFF) | (maskPass & 0xFF0000);
}

// Whether the colour pass holds red and green only: its blue is its red.
bool redIsBlue(const Paint& paint) {
  const Colour c = paint.premultiplied();
  return redOf(c) == blueOf(c);
}

bool redIsBlue(const GaugeLook& look) {
  const GaugeColours& c = look.colours;
  bool same = redIsBlue(c.sector) && redIsBlue(c.outline) && redIsBlue(c.track) &&
              redIsBlue(c.text);
  for (const ValueZone& zone : look.zones) same = same && redIsBlue(zone.colour);
  return same;
}

}  // namespace

mkList::mkList(const GaugeLayout& layout, std::vector<std::int32_t> precisions,
               std::vector<std::u16string> labels, const FrameStyle& style)
    : layout_(layout),
      looks_(style, layout.gaugeCount()),
      precisions(std::move(precisions)),
      labels(std::move(labels)) {
  for (const GaugeLook& look : looks_.all()) inOneDrawing_ = inOneDrawing_ && redIsBlue(look);
}

mkList::~mkList() {
  if (!hdc) return;
  hdc->select(savedPen);
  hdc->select(savedBrush);
  hdc->select(savedFont);
  for (const auto& [colour, object] : brushes_) hdc->deleteObject(object);
  for (const auto& [colour, object] : pens_) hdc->deleteObject(object);
  hdc->deleteObject(valueFont);
  hdc->deleteObject(labelFont);
}

DrawingObject mkList::brush(Colour colour) {
  const auto [at, made] = brushes_.try_emplace(colour);
  if (made) at->second = hdc->createSolidBrush(colour);
  return at->second;
}

DrawingObject mkList::pen(Colour colour) {
  const auto [at, made] = pens_.try_emplace(colour);
  if (made) at->second = hdc->createPen(layout_.outlineWidth(), colour);
  return at->second;
}

namespace {

// A paint as a pass draws it.
Colour colourIn(const Paint& paint, int pass) {
  const Colour colour = paint.premultiplied();
  const Colour mask = blueAtLevel(paint.opacity);
  switch (pass) {
    case 0: return mask;
    case 1: return colour;
    case 2: return bothPasses(colour, mask);
    default: return bothPasses(rgb(blueOf(colour), greenOf(colour), 0), mask);
  }
}

}  // namespace

mkList::LookObjects mkList::lookObjects(const GaugeLook& look, Pass pass) {
  const int p = int(pass);
  const GaugeColours& c = look.colours;
  LookObjects objects{brush(colourIn(c.track, p)), pen(colourIn(c.outline, p)),
                      brush(colourIn(c.outline, p)), {}, {}, colourIn(c.text, p)};
  for (int zone = 0; zone <= int(look.zones.size()); ++zone) {
    objects.sectors.push_back(brush(colourIn(look.sectorIn(zone), p)));
    objects.valueTexts.push_back(colourIn(look.valueTextIn(zone), p));
  }
  return objects;
}

// The drawing objects belong to the canvas, so they come into being when it is attached.
// The background is clear; the backdrop is black at its opacity.
void mkList::createObjects() {
  valueFont = hdc->createFont(layout_.valueFontHeight(), kFaceName);
  labelFont = hdc->createFont(layout_.labelFontHeight(), kFaceName);
  for (int p = 0; p < kPasses; ++p) {
    PassObjects& pass = passes_[p];
    pass.back = brush(colourIn(Paint{0, 0}, p));
    if (layout_.backdrop() > 0)
      pass.backdrop = brush(colourIn(Paint{0, std::uint8_t(layout_.backdrop())}, p));
    for (const GaugeLook& look : looks_.all()) pass.looks.push_back(lookObjects(look, Pass(p)));
  }
  whiteBrush_ = brush(kWhite);
  whitePen_ = pen(kWhite);
}

const mkList::PassObjects& mkList::objectsOf(Channels channels) const {
  switch (channels) {
    case Channels::RedGreen: return objectsOf(Pass::RedGreen);
    case Channels::BlueGreen: return objectsOf(Pass::BlueGreen);
    default: return objectsOf(Pass::Colour);
  }
}

const mkList::LookObjects& mkList::lookOf(const PassObjects& pass, int i) const {
  return pass.looks[std::min(std::size_t(i), pass.looks.size() - 1)];
}

int mkList::zoneOf(int i, float value) const { return looks_[i].zoneOf(value); }

void mkList::afterHDC(Canvas& canvas) {
  hdc = &canvas;
  createObjects();
  hdc->setTransparentTextBackground();
  const LookObjects& colours = lookOf(objectsOf(Pass::Colour), 0);
  savedPen = hdc->select(colours.outline);
  savedBrush = hdc->select(colours.sectors[0]);
  savedFont = hdc->select(valueFont);
}

// The sector of gauge i's ring between the inner and outer radius from startAngle to
// `sectorEnd`. A throw-away path first moves the current position to the outer arc's start,
// so that the figure does not begin with a line from wherever the last one ended.
void mkList::ringSectorPath(int i, float sectorEnd) {
  const int x = layout_.centreX(i);
  const int y = layout_.centreY(i);
  const int radius = layout_.outerRadius();
  const int inner = layout_.innerRadius();
  const auto startAngle = static_cast<float>(layout_.startAngle());
  hdc->beginPath();
  hdc->angleArc(x, y, radius, startAngle, 0.0f);
  hdc->endPath();
  hdc->beginPath();
  hdc->angleArc(x, y, radius, startAngle, sectorEnd - startAngle);
  hdc->angleArc(x, y, inner, sectorEnd, startAngle - sectorEnd);
  hdc->closeFigure();
  hdc->endPath();
}

// The disc of gauge i's hole, filled with the pass's backdrop brush. The ring comes after it:
// the outline's pen along the inner arc covers the disc's edge there, so no seam shows.
void mkList::drawBackdrop(int i, const PassObjects& pass) {
  if (layout_.backdrop() == 0) return;
  const int x = layout_.centreX(i);
  const int y = layout_.centreY(i);
  hdc->select(pass.backdrop);
  hdc->beginPath();
  hdc->angleArc(x, y, layout_.innerRadius(), 0.0f, 0.0f);
  hdc->endPath();
  hdc->beginPath();
  hdc->angleArc(x, y, layout_.innerRadius(), 0.0f, 360.0f);
  hdc->closeFigure();
  hdc->endPath();
  hdc->fillPath();
}

void mkList::outsidePath(int i) { ringSectorPath(i, static_cast<float>(layout_.endAngle())); }

void mkList::insidePath(float angle, int i) { ringSectorPath(i, angle); }

void mkList::draw(std::vector<float> values, bool maskPass) {
  const PassObjects& pass = objectsOf(maskPass ? Pass::Mask : Pass::Colour);
  hdc->fillRect({0, 0, getX(), getY()}, pass.back);
  // The backdrops lie under every ring: a sector running back past its track's start reaches
  // into the next gauge's hole.
  const std::size_t drawn = layout_.drawnGauges(values.size());
  for (std::size_t i = 0; i < drawn; ++i) drawBackdrop(static_cast<int>(i), pass);
  for (std::size_t i = 0; i < drawn; ++i) {
    const int gauge = static_cast<int>(i);
    drawRingIn(gauge, layout_.angleOf(gauge, values[i]), zoneOf(gauge, values[i]), pass);
    drawValueIn(gauge, values[i], pass);
    drawStillTexts(gauge, pass);
  }
}

void mkList::drawStill(Channels channels) {
  const PassObjects& pass = objectsOf(channels);
  hdc->fillRect({0, 0, getX(), getY()}, pass.back);
  for (int i = 0; i < layout_.gaugeCount(); ++i) {
    drawBackdrop(i, pass);
    drawStillTexts(i, pass);
  }
}

void mkList::drawMoving(const std::vector<float>& values) {
  const PassObjects& pass = objectsOf(Pass::RedGreen);
  const std::size_t drawn = layout_.drawnGauges(values.size());
  for (std::size_t i = drawn; i < static_cast<std::size_t>(layout_.gaugeCount()); ++i)
    hdc->fillRect(layout_.stillBox(static_cast<int>(i)), pass.back);
  for (std::size_t i = 0; i < drawn; ++i) {
    const int gauge = static_cast<int>(i);
    drawRingIn(gauge, layout_.angleOf(gauge, values[i]), zoneOf(gauge, values[i]), pass);
    drawValueIn(gauge, values[i], pass);
  }
}

void mkList::drawValue(int i, float value, Channels channels) {
  drawValueIn(i, value, objectsOf(channels));
}

void mkList::drawValueIn(int i, float value, const PassObjects& pass) {
  drawValueText(i, value, lookOf(pass, i).valueTexts[std::size_t(zoneOf(i, value))]);
}

void mkList::drawValueInWhite(int i, float value) { drawValueText(i, value, kWhite); }

void mkList::drawValueText(int i, float value, Colour colour) {
  const auto at = static_cast<std::size_t>(i);
  hdc->setTextColour(colour);
  hdc->select(valueFont);
  hdc->drawText(valueText(value, at < precisions.size() ? precisions[at] : 0),
                layout_.valueBox(i));
}

void mkList::drawRingIn(int i, float angle, int zone, const PassObjects& pass) {
  // The track covers whatever an earlier gauge's wide value text left there, in both passes
  // alike: were it covered in the mask pass alone, that text would keep its white over the
  // track's alpha, a colour brighter than its alpha allows.
  const LookObjects& look = lookOf(pass, i);
  hdc->select(look.track);
  outsidePath(i);
  hdc->fillPath();
  hdc->select(look.outline);
  hdc->select(look.sectors[std::size_t(zone)]);
  insidePath(angle, i);
  hdc->fillPath();
  outsidePath(i);
  hdc->strokePath();
}

void mkList::drawRing(int i, float angle) { drawRingIn(i, angle, 0, objectsOf(Pass::RedGreen)); }

void mkList::fill(const Rect& box, Shade shade, int i, int zone, Channels channels) {
  const PassObjects& pass = objectsOf(channels);
  const LookObjects& look = lookOf(pass, i);
  const DrawingObject brushes[] = {pass.back, look.track, look.sectors[std::size_t(zone)],
                                   look.outlineBrush, whiteBrush_};
  hdc->fillRect(box, brushes[static_cast<int>(shade)]);
}

void mkList::drawRingStep(int i, RingStep step, float angle) {
  if (step == RingStep::Outline) {
    hdc->select(whitePen_);
    outsidePath(i);
    hdc->strokePath();
    return;
  }
  hdc->select(whiteBrush_);
  if (step == RingStep::Sector)
    insidePath(angle, i);
  else
    outsidePath(i);
  hdc->fillPath();
}

// The label, and the unit when the gauge has one, in the look's text colour.
void mkList::drawStillTexts(int i, const PassObjects& pass) {
  const auto at = static_cast<std::size_t>(i);
  hdc->setTextColour(lookOf(pass, i).text);
  hdc->select(labelFont);
  hdc->drawText(at < labels.size() ? visiblePart(labels[at]) : u"", layout_.labelBox(i));
  if (layout_.hasUnit(i))
    hdc->drawText(visiblePart(looks_[i].unit), layout_.unitBox(i));
}
