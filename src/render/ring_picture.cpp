#include "render/ring_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "render/coverage_blend.h"
#include "render/merge_passes.h"

// What a gauge shows now.
struct RingPicture::Shown {
  const RingShape* shape = nullptr;  // as measured
  std::vector<std::uint8_t> sector;  // the coverage of each pixel of the box by the sector
  std::vector<std::uint8_t> shared;  // whether another gauge's box holds the pixel too
  Rect still;                              // the still box (label, backdrop) in the frame
  std::vector<std::uint32_t> stillPixels;  // as drawn on the background
  bool stillShown = true;
  std::vector<Correction> between;    // of the angle shown, when it lies between whole degrees
  std::vector<Correction> measuring;  // of a new angle between whole degrees
  bool known = false;                 // shown at least once
  std::optional<float> angle;         // the sector shown; none while the gauge is not drawn
  const RingPaints* paints = nullptr;  // its colours
  // Of the box its value text was last drawn in, by row: the longest run of pixels that no
  // ring reaches and whose still picture is grey, which no text over them can colour.
  Rect textBox;
  std::vector<std::pair<int, int>> greyRuns;
  std::uint32_t sectorColour = 0;      // in the zone shown
  int zone = 0;
};

namespace {

Rect intersect(const Rect& a, const Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

bool contains(const Rect& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

bool isWhole(float angle) { return angle == std::trunc(angle); }

std::vector<Rect> boxesOf(const RingShapes& shapes) {
  std::vector<Rect> boxes;
  for (int g = 0; g < shapes.count(); ++g) boxes.push_back(shapes[g].box);
  return boxes;
}

}  // namespace

RingPicture::RingPicture(const GaugeLayout& layout, RingShapes& shapes, int width, int height,
                         RowOrder order, AlphaForm alpha)
    : layout_(layout),
      shapes_(shapes),
      tiles_(boxesOf(shapes), width, height),
      width_(width),
      height_(height),
      topDown_(order == RowOrder::TopDown),
      alpha_(alpha),
      colours_(shapes.colours()),
      shown_(std::size_t(shapes.count())) {}

RingPicture::~RingPicture() = default;

std::unique_ptr<RingPicture> RingPicture::create(const GaugeLayout& layout, RingShapes& shapes,
                                                 const std::vector<std::uint32_t>& still,
                                                 RowOrder order, AlphaForm alpha,
                                                 std::string* err) {
  std::unique_ptr<RingPicture> picture(
      new RingPicture(layout, shapes, layout.width(), layout.height(), order, alpha));
  if (!picture->keepStills(still, err)) return nullptr;
  picture->merged_ = still;
  if (alpha == AlphaForm::Straight) {
    picture->straight_.resize(still.size());
    std::transform(still.begin(), still.end(), picture->straight_.begin(), straightPixel);
  }
  for (int g = 0; g < shapes.count(); ++g) {
    Shown& shown = picture->shown_[std::size_t(g)];
    shown.shape = &shapes[g];
    shown.paints = &shapes.colours().gauges[std::size_t(g)];
    shown.sectorColour = shown.paints->sectors[0];
    shown.sector.assign(shapes[g].ring.size(), 0);
    shown.shared = picture->tiles_.sharedPixels(g);
  }
  return picture;
}

// Each gauge's still picture, from its still box. A still that reaches into another's box
// would be taken for that gauge's too; a still box lies inside its ring's box, so the earlier
// stills it may meet are those of the boxes in its tiles.
bool RingPicture::keepStills(const std::vector<std::uint32_t>& still, std::string* err) {
  for (int g = 0; g < int(shown_.size()); ++g) {
    Shown& shown = shown_[std::size_t(g)];
    shown.still = intersect(layout_.stillBox(g), {0, 0, width_, height_});
    bool meets = false;
    tiles_.forEachIn(shown.still, [&](int h) {
      const Rect both = intersect(shown.still, shown_[std::size_t(h)].still);
      meets = meets || (h < g && both.width() > 0 && both.height() > 0);
    });
    if (meets) {
      *err = "gauge " + std::to_string(g) + "'s label or backdrop meets another's";
      return false;
    }
    for (int y = shown.still.top; y < shown.still.bottom; ++y)
      for (int x = shown.still.left; x < shown.still.right; ++x)
        shown.stillPixels.push_back(still[offsetOf(x, y)]);
  }
  return true;
}

std::size_t RingPicture::offsetOf(int x, int y) const {
  const int row = topDown_ ? y : height_ - 1 - y;
  return std::size_t(row) * std::size_t(width_) + std::size_t(x);
}

bool RingPicture::show(const std::vector<Sector>& sectors, std::string* err) {
  for (int g = 0; g < int(shown_.size()); ++g) {
    const Shown& shown = shown_[std::size_t(g)];
    const Sector sector = std::size_t(g) < sectors.size() ? sectors[std::size_t(g)] : Sector{};
    const std::optional<float> angle = sector.angle;
    if (!shapes_[g].onFrame()) continue;
    if (!shown.known || shown.angle.has_value() != angle.has_value())
      showAll(g, sector);
    else if (angle && sector.zone != shown.zone)
      recolour(g, sector);
    else if (angle && *angle != *shown.angle)
      turn(g, *shown.angle, *angle);
  }
  if (reachedBeyond_) *err = "a sector reached beyond its ring's box";
  return !reachedBeyond_;
}

// A whole angle's corrections are measured the first time it comes; another angle's every
// time, into a list that holds them until the next is measured.
const std::vector<Correction>& RingPicture::correctionsOf(int g, float angle) {
  static const std::vector<Correction> kNone;
  Shown& shown = shown_[std::size_t(g)];
  if (!isWhole(angle)) {
    reachedBeyond_ = !shapes_.measure(g, angle, &shown.measuring) || reachedBeyond_;
    return shown.measuring;
  }
  const std::vector<Correction>* whole = shapes_.wholeCorrections(g, angle);
  if (!whole) reachedBeyond_ = true;
  return whole ? *whole : kNone;
}

// The corrections of the angle gauge g shows.
const std::vector<Correction>& RingPicture::shownCorrections(int g) const {
  const Shown& shown = shown_[std::size_t(g)];
  if (!isWhole(*shown.angle)) return shown.between;
  static const std::vector<Correction> kNone;
  const std::vector<Correction>* whole = shapes_.wholeCorrections(g, *shown.angle);
  return whole ? *whole : kNone;
}

// Gauge g now shows `angle`, whose corrections correctionsOf gave last.
void RingPicture::keepShown(int g, float angle) {
  Shown& shown = shown_[std::size_t(g)];
  shown.angle = angle;
  if (!isWhole(angle)) std::swap(shown.between, shown.measuring);
}

// A gauge drawn or gone since the last record: its label and every pixel of its box.
void RingPicture::showAll(int g, Sector sector) {
  Shown& shown = shown_[std::size_t(g)];
  const RingShape& shape = shapes_[g];
  const std::optional<float> angle = sector.angle;
  shown.stillShown = angle.has_value();
  shown.zone = angle ? sector.zone : 0;
  shown.sectorColour = shown.paints->sectors[std::size_t(shown.zone)];
  std::fill(shown.sector.begin(), shown.sector.end(), std::uint8_t{0});
  shown.angle = std::nullopt;
  if (angle) {
    const int sweep = wholeSweep(layout_.sweepOf(*angle));
    for (std::uint32_t at = 0; at < shown.sector.size(); ++at)
      shown.sector[at] = shape.predicted(sweep, at);
    for (const Correction& c : correctionsOf(g, *angle)) shown.sector[c.at()] = c.coverage();
    keepShown(g, *angle);
  }
  shown.known = true;
  for (std::uint32_t at = 0; at < shown.sector.size(); ++at) reblend(g, at);
  for (int y = shown.still.top; y < shown.still.bottom; ++y)
    for (int x = shown.still.left; x < shown.still.right; ++x)
      setPixel(offsetOf(x, y), blendGauges(0, int(shown_.size()), x, y, baseAt(x, y)));
}

// The sector in another zone's colour: turned to its angle, then every pixel it covers blended
// again.
void RingPicture::recolour(int g, Sector sector) {
  Shown& shown = shown_[std::size_t(g)];
  shown.zone = sector.zone;
  shown.sectorColour = shown.paints->sectors[std::size_t(sector.zone)];
  if (*sector.angle != *shown.angle) turn(g, *shown.angle, *sector.angle);
  // A pixel the sector covers whole, where no later gauge's ring lies over it, is the
  // sector's colour.
  const RingShape& shape = *shown.shape;
  const std::uint32_t whole = shown.sectorColour, wholeStraight = straightPixel(whole);
  const bool straight = alpha_ == AlphaForm::Straight;
  for (int y = shape.box.top; y < shape.box.bottom; ++y) {
    const std::uint32_t first = shape.indexOf(shape.box.left, y);
    const std::size_t offset = offsetOf(shape.box.left, y);
    for (std::uint32_t x = 0; x < std::uint32_t(shape.boxWidth); ++x) {
      const std::uint32_t at = first + x;
      if (shown.sector[at] == 0) continue;
      if (shown.sector[at] < 255 || shape.outline[at] != 0 ||
          (shown.shared[at] && coversFrom(g + 1, shape.box.left + int(x), y))) {
        reblend(g, at);
        continue;
      }
      merged_[offset + x] = whole;
      if (straight) straight_[offset + x] = wholeStraight;
    }
  }
}

// The sector turned from one angle to another. Its coverage may change at the pixels between
// the two sweeps and at the corrections of both angles; most corrections along the arcs are the
// same at both, so only the pixels whose coverage does change are blended again.
void RingPicture::turn(int g, float from, float to) {
  Shown& shown = shown_[std::size_t(g)];
  const RingShape& shape = shapes_[g];
  const std::vector<Correction>& before = shownCorrections(g);
  const std::vector<Correction>& after = correctionsOf(g, to);
  const int sweepFrom = wholeSweep(layout_.sweepOf(from));
  const int sweepTo = wholeSweep(layout_.sweepOf(to));
  changed_.clear();
  const auto set = [&](std::uint32_t at, std::uint8_t coverage) {
    if (shown.sector[at] == coverage) return;
    changed_.push_back(at);
    shown.sector[at] = coverage;
  };
  const auto repredict = [&](int first, int last) {
    for (const std::uint32_t at : shape.covered.between(first, last))
      set(at, shape.predicted(sweepTo, at));
  };
  const int aheadFrom = std::max(sweepFrom, 0), aheadTo = std::max(sweepTo, 0);
  repredict(std::min(aheadFrom, aheadTo) + 1, std::max(aheadFrom, aheadTo));
  const int backFrom = std::max(-sweepFrom, 0), backTo = std::max(-sweepTo, 0);
  repredict(backwardDegree(std::max(backFrom, backTo)),
            backwardDegree(std::min(backFrom, backTo)) - 1);
  // Both lists run in pixel order: an old correction that is not a new one goes back to the
  // prediction, and the new ones take their coverage.
  auto next = after.begin();
  for (const Correction& c : before) {
    while (next != after.end() && next->at() < c.at()) ++next;
    if (next == after.end() || next->at() != c.at()) set(c.at(), shape.predicted(sweepTo, c.at()));
  }
  for (const Correction& c : after) set(c.at(), c.coverage());
  keepShown(g, to);
  for (std::uint32_t at : changed_) reblend(g, at);
}

// Most pixels of a box lie in no other gauge's box: those blend this gauge's steps alone.
void RingPicture::reblend(int g, std::uint32_t at) {
  const Shown& shown = shown_[std::size_t(g)];
  const RingShape& shape = *shown.shape;
  const std::uint32_t row = at / std::uint32_t(shape.boxWidth);
  const int x = shape.box.left + int(at - row * std::uint32_t(shape.boxWidth));
  const int y = shape.box.top + int(row);
  const std::size_t offset = offsetOf(x, y);
  // Inside the track the pixel is the gauge's own, whatever lies under it.
  if (!shown.shared[at] && shown.angle)
    setPixel(offset, blendSteps(shown, at, shape.track[at] == 255 ? 0 : baseAt(x, y)));
  else if (!shown.shared[at])
    setPixel(offset, baseAt(x, y));
  else
    setPixel(offset, blendGauges(0, int(shown_.size()), x, y, baseAt(x, y)));
}

void RingPicture::setPixel(std::size_t offset, std::uint32_t pixel) {
  merged_[offset] = pixel;
  if (alpha_ == AlphaForm::Straight) straight_[offset] = straightPixel(pixel);
}

// The still picture at pixel (x, y); a still box lies inside its ring's box.
std::uint32_t RingPicture::baseAt(int x, int y) const {
  for (int g : tiles_.near(x, y)) {
    const Shown& shown = shown_[std::size_t(g)];
    if (shown.stillShown && contains(shown.still, x, y))
      return shown.stillPixels[std::size_t(y - shown.still.top) *
                                   std::size_t(shown.still.width()) +
                               std::size_t(x - shown.still.left)];
  }
  return colours_.back;
}

// The still picture at pixel (x, y) while its gauge is drawn.
std::uint32_t RingPicture::stillAt(int x, int y) const {
  for (int g : tiles_.near(x, y)) {
    const Shown& shown = shown_[std::size_t(g)];
    if (contains(shown.still, x, y))
      return shown.stillPixels[std::size_t(y - shown.still.top) *
                                   std::size_t(shown.still.width()) +
                               std::size_t(x - shown.still.left)];
  }
  return colours_.back;
}

std::uint32_t RingPicture::blendSteps(const Shown& shown, std::uint32_t at,
                                      std::uint32_t under) const {
  const RingShape& shape = *shown.shape;
  std::uint32_t pixel = blendOpaque(shown.paints->track, shape.track[at], under);
  pixel = blendOpaque(shown.sectorColour, shown.sector[at], pixel);
  return blendOpaque(shown.paints->outline, shape.outline[at], pixel);
}

// The rings of gauges first .. end − 1 that are shown, blended over `under` in order.
std::uint32_t RingPicture::blendGauges(int first, int end, int x, int y,
                                       std::uint32_t under) const {
  std::uint32_t pixel = under;
  for (int g : tiles_.near(x, y)) {
    if (g < first || g >= end) continue;
    const Shown& shown = shown_[std::size_t(g)];
    if (shown.angle && contains(shown.shape->box, x, y))
      pixel = blendSteps(shown, shown.shape->indexOf(x, y), pixel);
  }
  return pixel;
}

// Whether the rings of `gauge` and those after it cover pixel (x, y) at all.
bool RingPicture::coversFrom(int gauge, int x, int y) const {
  for (int g : tiles_.near(x, y)) {
    const Shown& shown = shown_[std::size_t(g)];
    const RingShape& shape = *shown.shape;
    if (g < gauge || !shown.angle || !contains(shape.box, x, y)) continue;
    const std::uint32_t k = shape.indexOf(x, y);
    if (shape.track[k] | shown.sector[k] | shape.outline[k]) return true;
  }
  return false;
}

// `count` pixels `drawn` in red and green over the picture from `offset` on, finished into
// `out`, which holds the picture's finished pixels there: only those drawn differently are
// finished again, and eight pixels at a time are passed over when all are as the picture has
// them.
void RingPicture::finishChanged(std::size_t offset, std::size_t count,
                                const std::uint32_t* drawn, std::uint32_t* out) const {
  const std::uint32_t fourth = colours_.fourth;
  const std::uint32_t* merged = merged_.data() + offset;
  const auto finish = [&](std::size_t k) {
    if (drawn[k] != drawnPixel(merged[k], fourth)) out[k] = finished(mergedPixel(drawn[k]));
  };
  std::size_t k = 0;
  for (; k + 8 <= count; k += 8)
    if (!sameAsDrawn(drawn + k, merged + k, fourth))
      for (std::size_t j = k; j < k + 8; ++j) finish(j);
  for (; k < count; ++k) finish(k);
}

// The text's rows on the frame-sized canvas.
RingPicture::DrawnRows RingPicture::canvasRows(const Rect& text, std::uint32_t* canvas) const {
  const std::ptrdiff_t step = topDown_ ? width_ : -width_;
  return {canvas + offsetOf(text.left, text.top), step};
}

// The finished pixel under gauge g's text at (x, y) before the text: the picture's, except
// where a later gauge's ring covers it: there the rings before g only.
std::uint32_t RingPicture::underText(int g, int x, int y, bool laterCovers) const {
  return laterCovers ? blendGauges(0, g + 1, x, y, baseAt(x, y)) : merged_[offsetOf(x, y)];
}

// Which pixels of the text's box in the later gauges' columns their rings cover.
void RingPicture::markLaterCovers(int g, const Rect& text, int later) {
  laterCovers_.clear();
  for (int y = text.top; y < text.bottom; ++y)
    for (int x = later; x < text.right; ++x) laterCovers_.push_back(coversFrom(g + 1, x, y));
}

// The pixels under the text drawn in red and green, on the canvas, straight from the picture.
void RingPicture::drawnUnderGreyText(int g, const Rect& text, int later,
                                     std::uint32_t* canvas) const {
  auto covers = laterCovers_.begin();
  for (int y = text.top; y < text.bottom; ++y) {
    const std::size_t row = offsetOf(0, y);
    drawnPixels(merged_.data() + row + text.left, std::size_t(text.width()), colours_.fourth,
                canvas + row + text.left);
    for (int x = later; x < text.right; ++x)
      if (*covers++) canvas[row + x] = drawnPixel(underText(g, x, y, true), colours_.fourth);
  }
}

// The finished pixels under the text, kept, and drawn in red and green on the canvas.
void RingPicture::drawnUnderText(int g, const Rect& text, int later, std::uint32_t* canvas) {
  const std::size_t width = std::size_t(text.width());
  underText_.clear();
  auto covers = laterCovers_.begin();
  for (int y = text.top; y < text.bottom; ++y) {
    const std::uint32_t* row = merged_.data() + offsetOf(text.left, y);
    underText_.insert(underText_.end(), row, row + width);
    std::uint32_t* under = underText_.data() + underText_.size() - width - text.left;
    for (int x = later; x < text.right; ++x)
      if (*covers++) under[x] = underText(g, x, y, true);
    drawnPixels(under + text.left, width, colours_.fourth, canvas + offsetOf(text.left, y));
  }
}

// The pixels under the text within `ink`, drawn in blue and green on the canvas.
// The stretches of row y that the drawing in blue and green gives: the ink's box, or for a
// grey text the row's ink outside its grey run.
std::array<std::pair<int, int>, 2> RingPicture::blueSpans(int g, const Rect& text,
                                                          const Rect& ink, int y,
                                                          bool allInk) const {
  if (allInk) return {{{ink.left, ink.right}, {ink.right, ink.right}}};
  const auto [runFrom, runTo] = shown_[std::size_t(g)].greyRuns[std::size_t(y - text.top)];
  return {{{ink.left, std::min(runFrom, ink.right)}, {std::max(runTo, ink.left), ink.right}}};
}

void RingPicture::drawnBlueUnderText(int g, const Rect& text, const Rect& ink, bool allInk,
                                     std::uint32_t* canvas) const {
  for (int y = ink.top; y < ink.bottom; ++y) {
    const std::uint32_t* under =
        underText_.data() + std::size_t(y - text.top) * std::size_t(text.width()) - text.left;
    std::uint32_t* row = canvas + offsetOf(0, y);
    for (const auto& [from, to] : blueSpans(g, text, ink, y, allInk))
      for (int x = from; x < to; ++x) row[x] = drawnBlueGreen(under[x], colours_.fourth);
  }
}

// The box around the pixels the text's drawing in red and green changed, of all of them or
// only of those whose blue differs from their red: there the drawing cannot tell what the
// text made of the blue. Empty when there are none.
Rect RingPicture::inkNeedingBlue(int g, const Rect& text, const std::uint32_t* canvas,
                                 bool allInk) {
  const std::vector<std::pair<int, int>>& greyRuns = greyRunsOf(g, text);
  Rect ink{text.right, text.bottom, text.left, text.top};
  const std::size_t width = std::size_t(text.width());
  const std::uint32_t fourth = colours_.fourth;
  const std::uint32_t* under = underText_.data() - text.left;
  for (int y = text.top; y < text.bottom; ++y, under += width) {
    const std::uint32_t* row = canvas + offsetOf(0, y);
    const auto needs = [&](int x) {
      return row[x] != drawnPixel(under[x], fourth) && (allInk || blueUnlikeRed(under[x]));
    };
    const auto [runFrom, runTo] =
        allInk ? std::pair{text.left, text.left} : greyRuns[std::size_t(y - text.top)];
    // Most of a text's box is left as it was: eight pixels at a time pass unlooked at.
    for (int x = text.left; x < text.right;) {
      if (x == runFrom) x = runTo;
      const int end = std::min({x + 8, text.right, x < runFrom ? runFrom : text.right});
      if (end - x == 8 && sameAsDrawn(row + x, under + x, fourth)) {
        x = end;
        continue;
      }
      for (; x < end; ++x)
        if (needs(x))
          ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1), y + 1};
    }
  }
  return ink;
}

// The grey runs of gauge g's text box `text` (see Shown), found the first time.
const std::vector<std::pair<int, int>>& RingPicture::greyRunsOf(int g, const Rect& text) {
  Shown& shown = shown_[std::size_t(g)];
  if (shown.textBox == text && !shown.greyRuns.empty()) return shown.greyRuns;
  shown.textBox = text;
  shown.greyRuns.clear();
  const auto clear = [&](int x, int y) {
    for (int h : tiles_.near(x, y)) {
      const RingShape& shape = shapes_[h];
      if (!contains(shape.box, x, y)) continue;
      const std::uint32_t at = shape.indexOf(x, y);
      if (shape.ring[at] | shape.track[at] | shape.outline[at]) return false;
    }
    return !blueUnlikeRed(stillAt(x, y));
  };
  for (int y = text.top; y < text.bottom; ++y) {
    std::pair<int, int> longest{text.left, text.left};
    for (int x = text.left; x < text.right;) {
      int end = x;
      while (end < text.right && clear(end, y)) ++end;
      if (end - x > longest.second - longest.first) longest = {x, end};
      x = end + 1;
    }
    shown.greyRuns.push_back(longest);
  }
  return shown.greyRuns;
}

// The text drawn in red and green alone, in grey over grey pixels: the later gauges' rings
// blended over it, then what changed finished into `out`. Row y of the drawing starts at
// `drawn` + (y − text.top) · `step`, at the text's left. With `under` (the pixels under the
// text, which may be coloured), a pixel the text left alone keeps what lay under it, its
// blue too.
void RingPicture::finishGreyText(int g, const Rect& text, int later, const std::uint32_t* under,
                                 DrawnRows rows, std::uint32_t* out) const {
  auto covers = laterCovers_.begin();
  const std::uint32_t fourth = colours_.fourth;
  for (int y = text.top; y < text.bottom; ++y) {
    const std::size_t row = offsetOf(0, y);
    std::uint32_t* drawn = rows.first + (y - text.top) * rows.step - text.left;
    for (int x = later; x < text.right; ++x) {
      if (!*covers++) continue;
      const std::uint32_t* before =
          under ? under + std::size_t(y - text.top) * std::size_t(text.width()) +
                      std::size_t(x - text.left)
                : nullptr;
      const std::uint32_t pixel = blendGauges(
          g + 1, int(shown_.size()), x, y,
          before && drawn[x] == drawnPixel(*before, fourth) ? *before : mergedPixel(drawn[x]));
      if (pixel != merged_[row + x]) out[row + x] = finished(pixel);
      drawn[x] = drawnPixel(merged_[row + x], fourth);  // finished already
    }
    finishChanged(row + std::size_t(text.left), std::size_t(text.width()), drawn + text.left,
                  out + row + text.left);
  }
}

// The text drawn twice: in red and green (kept in redGreen_), and in blue and green on the
// canvas within `ink`, where the first drawing cannot give the blue. Within `ink` each pixel
// is merged from both drawings; elsewhere it is finished as a grey text's.
void RingPicture::finishText(int g, const Rect& text, const Rect& ink, bool allInk, int later,
                             const std::uint32_t* canvas, std::uint32_t* out) {
  const std::size_t width = std::size_t(text.width());
  const std::size_t laterWidth = std::size_t(std::max(text.right - later, 0));
  for (int y = ink.top; y < ink.bottom; ++y) {
    const std::size_t row = offsetOf(0, y);
    std::uint32_t* redGreen = redGreen_.data() + std::size_t(y - text.top) * width - text.left;
    for (const auto& [from, to] : blueSpans(g, text, ink, y, allInk)) {
      for (int x = from; x < to; ++x) {
        std::uint32_t pixel = mergedPixel(redGreen[x], canvas[row + x]);
        if (x >= later) {
          const std::size_t k = std::size_t(y - text.top) * laterWidth + std::size_t(x - later);
          if (laterCovers_[k]) pixel = blendGauges(g + 1, int(shown_.size()), x, y, pixel);
          laterCovers_[k] = false;  // finished here
        }
        if (pixel != merged_[row + x]) out[row + x] = finished(pixel);
        redGreen[x] = drawnPixel(merged_[row + x], colours_.fourth);  // finished already
      }
    }
  }
  finishGreyText(g, text, later, underText_.data(), {redGreen_.data(), std::ptrdiff_t(width)},
                 out);
}

// The finished pixels under the text on the canvas as they are, the alpha in the fourth byte.
void RingPicture::finishedUnderText(int g, const Rect& text, int later,
                                    std::uint32_t* canvas) const {
  auto covers = laterCovers_.begin();
  for (int y = text.top; y < text.bottom; ++y) {
    const std::size_t row = offsetOf(0, y);
    std::memcpy(canvas + row + text.left, merged_.data() + row + text.left,
                std::size_t(text.width()) * sizeof(std::uint32_t));
    for (int x = later; x < text.right; ++x)
      if (*covers++) canvas[row + x] = underText(g, x, y, true);
  }
}

// The opaque text drawn over the finished pixels: the later gauges' rings blended over it,
// then what changed finished into `out`, eight pixels at a time passed over when all are as
// the picture has them.
void RingPicture::finishOpaqueText(int g, const Rect& text, int later, std::uint32_t* canvas,
                                   std::uint32_t* out) const {
  auto covers = laterCovers_.begin();
  const std::size_t width = std::size_t(text.width());
  for (int y = text.top; y < text.bottom; ++y) {
    const std::size_t row = offsetOf(0, y);
    for (int x = later; x < text.right; ++x)
      if (*covers++)
        canvas[row + x] = blendGauges(g + 1, int(shown_.size()), x, y, canvas[row + x]);
    const std::uint32_t* drawn = canvas + row + text.left;
    const std::uint32_t* merged = merged_.data() + row + text.left;
    std::uint32_t* finishedRow = out + row + text.left;
    const auto finish = [&](std::size_t k) {
      if (drawn[k] != merged[k]) finishedRow[k] = finished(drawn[k]);
    };
    std::size_t k = 0;
    for (; k + 8 <= width; k += 8)
      if (std::memcmp(drawn + k, merged + k, 8 * sizeof(std::uint32_t)) != 0)
        for (std::size_t j = k; j < k + 8; ++j) finish(j);
    for (; k < width; ++k) finish(k);
  }
}

void RingPicture::drawTextOver(int g, const Rect& box, std::uint32_t* canvas,
                               const TextDrawing& draw, TextOver over, std::uint32_t* out) {
  const Rect text = intersect(box, {0, 0, width_, height_});
  if (text.width() <= 0 || text.height() <= 0) return;
  const int later = tiles_.laterFrom(g, text);
  markLaterCovers(g, text, later);
  if (over == TextOver::Opaque) {
    finishedUnderText(g, text, later, canvas);
    draw(mkList::Channels::Finished);
    finishOpaqueText(g, text, later, canvas, out);
    return;
  }
  if (over == TextOver::GreyOnGrey) {
    drawnUnderGreyText(g, text, later, canvas);
    draw(mkList::Channels::RedGreen);
    finishGreyText(g, text, later, nullptr, canvasRows(text, canvas), out);
    return;
  }
  drawnUnderText(g, text, later, canvas);
  draw(mkList::Channels::RedGreen);
  const Rect ink = inkNeedingBlue(g, text, canvas, over == TextOver::Coloured);
  if (ink.width() <= 0) {
    finishGreyText(g, text, later, underText_.data(), canvasRows(text, canvas), out);
    return;
  }
  redGreen_.clear();
  for (int y = text.top; y < text.bottom; ++y) {
    const std::uint32_t* row = canvas + offsetOf(text.left, y);
    redGreen_.insert(redGreen_.end(), row, row + text.width());
  }
  const bool allInk = over == TextOver::Coloured;
  drawnBlueUnderText(g, text, ink, allInk, canvas);
  draw(mkList::Channels::BlueGreen);
  finishText(g, text, ink, allInk, later, canvas, out);
}
