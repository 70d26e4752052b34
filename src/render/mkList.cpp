#include "render/mkList.h"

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
// The texts' colour in the mask pass: opaque.
constexpr Colour kOpaqueText = kWhite;

// The colour that draws both passes at once: red and green of the colour pass, blue (the
// opacity) of the mask pass.
constexpr Colour bothPasses(Colour colourPass, Colour maskPass) {
  return (colourPass & 0x00FFFF) | (maskPass & 0xFF0000);
}

}  // namespace

mkList::mkList(const GaugeLayout& layout, std::vector<std::int32_t> precisions,
               std::vector<std::u16string> labels, const GaugeColours& colours)
    : layout_(layout),
      colours_(colours),
      precisions(std::move(precisions)),
      labels(std::move(labels)) {}

mkList::~mkList() {
  if (!hdc) return;
  hdc->select(savedPen);
  hdc->select(savedBrush);
  hdc->select(savedFont);
  for (DrawingObject object : owned_) hdc->deleteObject(object);
}

DrawingObject mkList::brush(Colour colour) {
  owned_.push_back(hdc->createSolidBrush(colour));
  return owned_.back();
}

DrawingObject mkList::pen(Colour colour) {
  owned_.push_back(hdc->createPen(layout_.outlineWidth(), colour));
  return owned_.back();
}

// The drawing objects belong to the canvas, so they come into being when it is attached.
void mkList::createObjects() {
  const GaugeColours& c = colours_;
  const DrawingObject back = brush(0), maskBack = brush(0);
  const DrawingObject sector = brush(c.sector.colour);
  const DrawingObject sectorMask = brush(blueAtLevel(c.sector.opacity));
  const DrawingObject trackMask = brush(blueAtLevel(c.track.opacity));
  const DrawingObject outline = pen(c.outline.colour);
  const DrawingObject outlineMask = pen(blueAtLevel(c.outline.opacity));
  owned_.push_back(valueFont = hdc->createFont(layout_.valueFontHeight(), kFaceName));
  owned_.push_back(labelFont = hdc->createFont(layout_.labelFontHeight(), kFaceName));
  const DrawingObject bothTrack = brush(bothPasses(c.track.colour, blueAtLevel(c.track.opacity)));
  const Colour bothSector = bothPasses(c.sector.colour, blueAtLevel(c.sector.opacity));
  const Colour bothOutline = bothPasses(c.outline.colour, blueAtLevel(c.outline.opacity));
  const DrawingObject bothSectorBrush = brush(bothSector), bothOutlinePen = pen(bothOutline);
  // The backdrop is the background's colour in the colour pass.
  DrawingObject backdropMask, bothBackdrop;
  if (layout_.backdrop() > 0) {
    backdropMask = brush(blueAtLevel(layout_.backdrop()));
    bothBackdrop = brush(bothPasses(0, blueAtLevel(layout_.backdrop())));
  }
  maskPass_ = {maskBack, trackMask, sectorMask, outlineMask, backdropMask, kOpaqueText};
  colourPass_ = {back, brush(c.track.colour), sector, outline, back, c.text.colour};
  bothPasses_ = {back,         bothTrack, bothSectorBrush,
                 bothOutlinePen, bothBackdrop, bothPasses(c.text.colour, blueAtLevel(255))};
  bothOutlineBrush_ = brush(bothOutline);
  whiteBrush_ = brush(kWhite);
  whitePen_ = pen(kWhite);
}

void mkList::afterHDC(Canvas& canvas) {
  hdc = &canvas;
  createObjects();
  hdc->setTransparentTextBackground();
  savedPen = hdc->select(colourPass_.outline);
  savedBrush = hdc->select(colourPass_.sector);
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
  const PassObjects& pass = maskPass ? maskPass_ : colourPass_;
  hdc->fillRect({0, 0, getX(), getY()}, pass.back);
  // The backdrops lie under every ring: a sector running back past its track's start reaches
  // into the next gauge's hole.
  const std::size_t drawn = layout_.drawnGauges(values.size());
  for (std::size_t i = 0; i < drawn; ++i) drawBackdrop(static_cast<int>(i), pass);
  for (std::size_t i = 0; i < drawn; ++i) {
    const int gauge = static_cast<int>(i);
    drawRingIn(gauge, layout_.angleOf(gauge, values[i]), pass);
    drawValueIn(gauge, values[i], pass);
    drawLabel(gauge);
  }
}

void mkList::drawStill() {
  hdc->fillRect({0, 0, getX(), getY()}, bothPasses_.back);
  hdc->setTextColour(bothPasses_.text);
  for (int i = 0; i < layout_.gaugeCount(); ++i) {
    drawBackdrop(i, bothPasses_);
    drawLabel(i);
  }
}

void mkList::drawMoving(const std::vector<float>& values) {
  const std::size_t drawn = layout_.drawnGauges(values.size());
  for (std::size_t i = drawn; i < static_cast<std::size_t>(layout_.gaugeCount()); ++i)
    hdc->fillRect(layout_.stillBox(static_cast<int>(i)), bothPasses_.back);
  for (std::size_t i = 0; i < drawn; ++i) {
    const int gauge = static_cast<int>(i);
    drawRingIn(gauge, layout_.angleOf(gauge, values[i]), bothPasses_);
    drawValueIn(gauge, values[i], bothPasses_);
  }
}

void mkList::drawValue(int i, float value) { drawValueIn(i, value, bothPasses_); }

void mkList::drawValueIn(int i, float value, const PassObjects& pass) {
  const auto at = static_cast<std::size_t>(i);
  hdc->setTextColour(pass.text);
  hdc->select(valueFont);
  hdc->drawText(valueText(value, at < precisions.size() ? precisions[at] : 0),
                layout_.valueBox(i));
}

void mkList::drawRingIn(int i, float angle, const PassObjects& pass) {
  // The track covers whatever an earlier gauge's wide value text left there, in both passes
  // alike: were it covered in the mask pass alone, that text would keep its white over the
  // track's alpha, a colour brighter than its alpha allows.
  hdc->select(pass.track);
  outsidePath(i);
  hdc->fillPath();
  hdc->select(pass.outline);
  hdc->select(pass.sector);
  insidePath(angle, i);
  hdc->fillPath();
  outsidePath(i);
  hdc->strokePath();
}

void mkList::drawRing(int i, float angle) { drawRingIn(i, angle, bothPasses_); }

void mkList::fill(const Rect& box, Shade shade) {
  const DrawingObject brushes[] = {bothPasses_.back, bothPasses_.track, bothPasses_.sector,
                                   bothOutlineBrush_, whiteBrush_};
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

void mkList::drawLabel(int i) {
  const auto at = static_cast<std::size_t>(i);
  hdc->select(labelFont);
  hdc->drawText(at < labels.size() ? visiblePart(labels[at]) : u"", layout_.labelBox(i));
}
