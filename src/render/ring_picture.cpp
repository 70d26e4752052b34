#include "render/ring_picture.h"

#include <algorithm>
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
};

namespace {

// The fourth byte of a pixel in memory: alpha in a finished frame; while drawing, the same
// in every pixel (the colours are opaque).
const std::uint32_t kFourthByte = [] {
  const std::uint8_t bytes[4] = {0, 0, 0, 0xFF};
  std::uint32_t word;
  std::memcpy(&word, bytes, 4);
  return word;
}();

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

RingPicture::RingPicture(const GaugeLayout& layout, RingShapes& shapes,
                         const FrameSurface& still, AlphaForm alpha)
    : layout_(layout),
      shapes_(shapes),
      tiles_(boxesOf(shapes), still.width(), still.height()),
      width_(still.width()),
      height_(still.height()),
      topDown_(still.rowOrder() == RowOrder::TopDown),
      alpha_(alpha),
      colours_(shapes.colours()),
      shown_(std::size_t(shapes.count())) {}

RingPicture::~RingPicture() = default;

std::unique_ptr<RingPicture> RingPicture::create(const GaugeLayout& layout, RingShapes& shapes,
                                                 const FrameSurface& still, AlphaForm alpha,
                                                 std::string* err) {
  std::unique_ptr<RingPicture> picture(new RingPicture(layout, shapes, still, alpha));
  if (!picture->keepStills(still, err)) return nullptr;
  const std::uint32_t* drawn = still.pixels();
  const std::size_t count = std::size_t(picture->width_) * std::size_t(picture->height_);
  // Finished pixels lose the drawing's fourth byte; it is the same in every pixel drawn.
  const std::uint32_t fourth = shapes.colours().back & kFourthByte;
  if (!std::all_of(drawn, drawn + count,
                   [&](std::uint32_t p) { return (p & kFourthByte) == fourth; })) {
    *err = "the drawing's fourth byte differs from pixel to pixel";
    return nullptr;
  }
  picture->merged_.resize(count);
  mergePasses(drawn, count, picture->merged_.data());
  if (alpha == AlphaForm::Straight) {
    picture->straight_.resize(count);
    std::transform(picture->merged_.begin(), picture->merged_.end(), picture->straight_.begin(),
                   straightPixel);
  }
  for (int g = 0; g < shapes.count(); ++g) {
    Shown& shown = picture->shown_[std::size_t(g)];
    shown.shape = &shapes[g];
    shown.sector.assign(shapes[g].ring.size(), 0);
    shown.shared = picture->tiles_.sharedPixels(g);
  }
  return picture;
}

// Each gauge's still picture, from its still box. A still that reaches into another's box
// would be taken for that gauge's too; a still box lies inside its ring's box, so the earlier
// stills it may meet are those of the boxes in its tiles.
bool RingPicture::keepStills(const FrameSurface& still, std::string* err) {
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
        shown.stillPixels.push_back(still.pixels()[offsetOf(x, y)]);
  }
  return true;
}

std::size_t RingPicture::offsetOf(int x, int y) const {
  const int row = topDown_ ? y : height_ - 1 - y;
  return std::size_t(row) * std::size_t(width_) + std::size_t(x);
}

bool RingPicture::show(const std::vector<std::optional<float>>& angles, std::string* err) {
  for (int g = 0; g < int(shown_.size()); ++g) {
    const Shown& shown = shown_[std::size_t(g)];
    const std::optional<float> angle =
        std::size_t(g) < angles.size() ? angles[std::size_t(g)] : std::nullopt;
    if (!shapes_[g].onFrame()) continue;
    if (!shown.known || shown.angle.has_value() != angle.has_value())
      showAll(g, angle);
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
void RingPicture::showAll(int g, std::optional<float> angle) {
  Shown& shown = shown_[std::size_t(g)];
  const RingShape& shape = shapes_[g];
  shown.stillShown = angle.has_value();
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
  if (!shown.shared[at])
    setPixel(offset, shown.angle ? blendSteps(shown, at, baseAt(x, y)) : baseAt(x, y));
  else
    setPixel(offset, blendGauges(0, int(shown_.size()), x, y, baseAt(x, y)));
}

void RingPicture::setPixel(std::size_t offset, std::uint32_t pixel) {
  merged_[offset] = mergedPixel(pixel);
  if (alpha_ == AlphaForm::Straight) straight_[offset] = straightPixel(merged_[offset]);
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

std::uint32_t RingPicture::blendSteps(const Shown& shown, std::uint32_t at,
                                      std::uint32_t under) const {
  const RingShape& shape = *shown.shape;
  std::uint32_t pixel = blendOpaque(colours_.track, shape.track[at], under);
  pixel = blendOpaque(colours_.sector, shown.sector[at], pixel);
  return blendOpaque(colours_.outline, shape.outline[at], pixel);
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

// `count` pixels `drawn` over the picture from `offset` on, finished into `out`, which holds
// the picture's finished pixels there: only those drawn differently are finished again, and
// eight pixels at a time are passed over when all are as the picture has them.
void RingPicture::finishChanged(std::size_t offset, std::size_t count,
                                const std::uint32_t* drawn, std::uint32_t* out) const {
  const std::uint32_t fourth = colours_.back & kFourthByte;
  const std::uint32_t* merged = merged_.data() + offset;
  const auto finish = [&](std::size_t k) {
    if (drawn[k] == drawnPixel(merged[k], fourth)) return;
    const std::uint32_t pixel = mergedPixel(drawn[k]);
    out[k] = alpha_ == AlphaForm::Straight ? straightPixel(pixel) : pixel;
  };
  std::size_t k = 0;
  for (; k + 8 <= count; k += 8)
    if (!sameAsDrawn(drawn + k, merged + k, fourth))
      for (std::size_t j = k; j < k + 8; ++j) finish(j);
  for (; k < count; ++k) finish(k);
}

void RingPicture::drawTextOver(int g, const Rect& box, std::uint32_t* canvas,
                               const std::function<void()>& draw, std::uint32_t* out) {
  const Rect text = intersect(box, {0, 0, width_, height_});
  if (text.width() <= 0 || text.height() <= 0) return;
  const int later = tiles_.laterFrom(g, text);
  const std::uint32_t fourth = colours_.back & kFourthByte;
  const std::size_t width = std::size_t(text.width());
  laterCovers_.clear();
  for (int y = text.top; y < text.bottom; ++y) {
    const std::size_t row = offsetOf(0, y);
    drawnPixels(merged_.data() + row + text.left, width, fourth, canvas + row + text.left);
    for (int x = later; x < text.right; ++x) {
      laterCovers_.push_back(coversFrom(g + 1, x, y));
      if (laterCovers_.back()) canvas[row + x] = blendGauges(0, g + 1, x, y, baseAt(x, y));
    }
  }
  draw();
  auto covers = laterCovers_.begin();
  for (int y = text.top; y < text.bottom; ++y) {
    const std::size_t row = offsetOf(0, y);
    for (int x = later; x < text.right; ++x)
      if (*covers++)
        canvas[row + x] = blendGauges(g + 1, int(shown_.size()), x, y, canvas[row + x]);
    finishChanged(row + std::size_t(text.left), width, canvas + row + text.left,
                  out + row + text.left);
  }
}
