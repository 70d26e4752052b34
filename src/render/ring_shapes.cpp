#include "render/ring_shapes.h"

#include <algorithm>
#include <cstring>

#include "render/coverage_blend.h"
#include "render/merge_passes.h"

namespace {

constexpr int kMargin = 4;  // pixels around a ring's box that its steps must leave alone
// How far from a sector's edges (its arcs, in pixels, and its ends, in degrees of turn) the
// library's anti-aliasing and rounding are looked for; further in, a sector covers a pixel as
// the whole ring does, and further out not at all. Both are several times the reach of an
// anti-aliased edge.
constexpr double kArcReach = 4;
constexpr double kEndReach = 4;

// The fourth byte of a pixel in memory: while drawing, the same in every pixel (the colours
// are opaque).
const std::uint32_t kFourthByte = [] {
  const std::uint8_t bytes[4] = {0, 0, 0, 0xFF};
  std::uint32_t word;
  std::memcpy(&word, bytes, 4);
  return word;
}();

// The first byte of a pixel in memory: blue, or the level of a grey.
std::uint8_t levelOf(std::uint32_t pixel) {
  std::uint8_t bytes[4];
  std::memcpy(bytes, &pixel, 4);
  return bytes[0];
}

Rect intersect(const Rect& a, const Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

}  // namespace

RingShapes::RingShapes(const GaugeLayout& layout, std::unique_ptr<FrameSurface> scratch,
                       const FrameStyle& style)
    : layout_(layout),
      scratch_(std::move(scratch)),
      painter_(layout, {}, {}, style),
      drawn_(scratch_->pixels()),
      topDown_(scratch_->rowOrder() == RowOrder::TopDown) {
  painter_.afterHDC(scratch_->canvas());
}

RingShapes::~RingShapes() = default;

std::unique_ptr<RingShapes> RingShapes::create(const GaugeLayout& layout,
                                               const FrameStyle& style,
                                               const FrameSurfaceFactory& makeSurface,
                                               std::string* err) {
  std::unique_ptr<FrameSurface> scratch = makeSurface(layout.width(), layout.height(), err);
  if (!scratch) return nullptr;
  std::unique_ptr<RingShapes> shapes(new RingShapes(layout, std::move(scratch), style));
  if (!shapes->measureColours(style, err)) return nullptr;
  shapes->shapes_.resize(std::size_t(layout.gaugeCount()));
  shapes->corrections_.resize(std::size_t(layout.gaugeCount()));
  for (int g = 0; g < layout.gaugeCount(); ++g)
    if (!shapes->measureShape(g, err)) return nullptr;
  if (!shapes->checkBlending(err)) return nullptr;
  shapes->textAlpha_ = shapes->measureTextAlpha();
  return shapes;
}

// A value text in white over pixels whose fourth byte is their green and whose blue is their
// red, at levels that vary from pixel to pixel: the library blends the fourth byte as the
// colours when every pixel keeps both pairs equal and the text has inked some.
bool RingShapes::measureTextAlpha() {
  const Rect box = intersect(layout_.valueBox(0), {0, 0, layout_.width(), layout_.height()});
  if (box.width() <= 0 || box.height() <= 0) return false;
  std::uint32_t* pixels = scratch_->pixels();
  const auto pattern = [](int x, int y) {
    const auto a = std::uint8_t(x * 29 + y * 7), b = std::uint8_t(x * 11 + y * 53 + 97);
    const std::uint8_t bytes[4] = {a, b, a, b};
    std::uint32_t word;
    std::memcpy(&word, bytes, 4);
    return word;
  };
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) pixels[offsetOf(x, y)] = pattern(x, y);
  painter_.drawValueInWhite(0, -888.8f);
  bool inked = false;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) {
      std::uint8_t bytes[4];
      std::memcpy(bytes, &drawn_[offsetOf(x, y)], 4);
      if (bytes[0] != bytes[2] || bytes[1] != bytes[3]) return false;
      inked = inked || drawn_[offsetOf(x, y)] != pattern(x, y);
    }
  return inked;
}

// A colour of gauge g as the library writes it, finished: measured on the frame's first
// pixel, filled with it in one drawing of both passes at once or, where the colours are not
// grey, in both.
std::uint32_t RingShapes::finishedColour(mkList::Shade shade, int g, int zone) {
  painter_.fill({0, 0, 1, 1}, shade, g, zone);
  const std::uint32_t redGreen = drawnAt(0, 0);
  fourthDiffers_ = fourthDiffers_ || (redGreen & kFourthByte) != colours_.fourth;
  if (painter_.inOneDrawing()) return mergedPixel(redGreen);
  painter_.fill({0, 0, 1, 1}, shade, g, zone, mkList::Channels::BlueGreen);
  fourthDiffers_ = fourthDiffers_ || (drawnAt(0, 0) & kFourthByte) != colours_.fourth;
  return mergedPixel(redGreen, drawnAt(0, 0));
}

// A ring's steps are measured in white on the background, whose levels must be whole and
// none; every colour drawn must keep the background's fourth byte.
bool RingShapes::measureColours(const FrameStyle& style, std::string* err) {
  if (layout_.width() <= 0 || layout_.height() <= 0) return true;
  using Shade = mkList::Shade;
  painter_.fill({0, 0, 1, 1}, Shade::White);
  const std::uint32_t white = drawnAt(0, 0);
  painter_.fill({0, 0, 1, 1}, Shade::Background);
  colours_.drawnBack = drawnAt(0, 0);
  colours_.fourth = colours_.drawnBack & kFourthByte;
  if (levelOf(white) != 255 || levelOf(colours_.drawnBack) != 0) {
    *err = "the drawing's white is not full white on black";
    return false;
  }
  colours_.back = finishedColour(Shade::Background, 0, 0);
  for (int g = 0; g < layout_.gaugeCount(); ++g) {
    RingPaints paints{finishedColour(Shade::Track, g, 0), finishedColour(Shade::Outline, g, 0), {}};
    const int zones = int(style.lookOf(g).zones.size());
    for (int zone = 0; zone <= zones; ++zone)
      paints.sectors.push_back(finishedColour(Shade::Sector, g, zone));
    colours_.gauges.push_back(std::move(paints));
  }
  if (fourthDiffers_) *err = "the colours' fourth bytes differ";
  return !fourthDiffers_;
}

// Step `step` of gauge g alone in white on the background; false when it reaches beyond the
// ring's box.
bool RingShapes::drawAlone(int g, Step step, float angle) {
  const Rect& box = shapes_[std::size_t(g)].box;
  const Rect around = intersect({box.left - kMargin, box.top - kMargin, box.right + kMargin,
                                 box.bottom + kMargin},
                                {0, 0, layout_.width(), layout_.height()});
  painter_.fill(around, mkList::Shade::Background);
  painter_.drawRingStep(g, step, angle);
  const auto blank = [&](int y, int from, int to) {
    const std::uint32_t* row = drawn_ + offsetOf(0, y);
    return std::all_of(row + from, row + std::max(from, to),
                       [&](std::uint32_t p) { return p == colours_.drawnBack; });
  };
  for (int y = around.top; y < around.bottom; ++y) {
    const bool besideBox = y >= box.top && y < box.bottom;
    if (besideBox ? !blank(y, around.left, box.left) || !blank(y, box.right, around.right)
                  : !blank(y, around.left, around.right))
      return false;
  }
  return true;
}

std::vector<std::uint8_t> RingShapes::coverageIn(const Rect& box) const {
  std::vector<std::uint8_t> coverage;
  coverage.reserve(std::size_t(box.width()) * std::size_t(box.height()));
  for (int y = box.top; y < box.bottom; ++y) {
    const std::uint32_t* row = drawn_ + offsetOf(box.left, y);
    for (int x = 0; x < box.width(); ++x) coverage.push_back(levelOf(row[x]));
  }
  return coverage;
}

bool RingShapes::measureShape(int g, std::string* err) {
  RingShape& shape = shapes_[std::size_t(g)];
  shape.box = intersect(layout_.ringBox(g), {0, 0, layout_.width(), layout_.height()});
  shape.boxWidth = std::max(shape.box.width(), 0);
  shape.alike = g;
  if (!shape.onFrame()) return true;
  const std::pair<Step, std::vector<std::uint8_t>*> steps[] = {
      {Step::Track, &shape.track}, {Step::Outline, &shape.outline}, {Step::Sector, &shape.ring}};
  for (const auto& [step, coverage] : steps) {
    if (!drawAlone(g, step, layout_.angleAtSweep(kTurn))) {
      *err = "gauge " + std::to_string(g) + "'s ring reaches beyond its box";
      return false;
    }
    *coverage = coverageIn(shape.box);
  }
  shape.alike = alikeBefore(g);
  if (shape.alike == g) {
    placeByDegree(shape, g);
    return true;
  }
  const RingShape& twin = shapes_[std::size_t(shape.alike)];
  shape.degree = twin.degree;
  shape.covered = twin.covered;
  shape.nearArcs = twin.nearArcs;
  return true;
}

// The library draws a figure moved by whole pixels as the same pixels moved: the gauges inside
// the frame differ only by where they stand. The first earlier gauge whose box lies around its
// centre as gauge g's does and whose rings measured the same, or g itself: the gauges the
// frame's edges cut differ, and so does any whose rings were drawn otherwise.
int RingShapes::alikeBefore(int g) const {
  const RingShape& shape = shapes_[std::size_t(g)];
  const auto placed = [&](const RingShape& s, int h) {
    return Rect{s.box.left - layout_.centreX(h), s.box.top - layout_.centreY(h),
                s.box.right - layout_.centreX(h), s.box.bottom - layout_.centreY(h)};
  };
  for (int h = 0; h < g; ++h) {
    const RingShape& other = shapes_[std::size_t(h)];
    if (other.alike == h && placed(other, h) == placed(shape, g) &&
        other.track == shape.track && other.outline == shape.outline && other.ring == shape.ring)
      return h;
  }
  return g;
}

// The degree of every pixel of a ring's whole box, uncut by the frame, from where its centre
// lies: the same around every gauge's centre, so worked out once.
const std::vector<std::uint16_t>& RingShapes::degreesAround() {
  if (degreesAround_.empty()) {
    const Rect whole = layout_.ringBox(0);
    for (int y = whole.top; y < whole.bottom; ++y)
      for (int x = whole.left; x < whole.right; ++x)
        degreesAround_.push_back(forwardDegreeAt(layout_.turnTo(0, x + 0.5, y + 0.5)));
  }
  return degreesAround_;
}

// Each pixel's degree, and the ring's pixels and those near its arcs in the order of their
// degrees.
void RingShapes::placeByDegree(RingShape& shape, int g) {
  const std::vector<std::uint16_t>& around = degreesAround();
  const Rect whole = layout_.ringBox(g);
  for (int y = shape.box.top; y < shape.box.bottom; ++y) {
    const auto row = around.begin() + std::ptrdiff_t(y - whole.top) * whole.width();
    shape.degree.insert(shape.degree.end(), row + (shape.box.left - whole.left),
                        row + (shape.box.right - whole.left));
  }
  shape.covered = DegreeOrder(shape.degree, [&](std::uint32_t at) { return shape.ring[at] != 0; });
  const double cx = layout_.centreX(g), cy = layout_.centreY(g);
  const auto within = [](double squared, double radius) {
    return squared >= (radius - kArcReach) * (radius - kArcReach) &&
           squared <= (radius + kArcReach) * (radius + kArcReach);
  };
  shape.nearArcs = DegreeOrder(shape.degree, [&](std::uint32_t at) {
    const double dx = shape.xOf(at) + 0.5 - cx, dy = shape.yOf(at) + 0.5 - cy;
    const double squared = dx * dx + dy * dy;
    return within(squared, layout_.innerRadius()) || within(squared, layout_.outerRadius());
  });
}

// The library's own drawing of whole rings against the blend of their steps' coverages.
bool RingShapes::checkBlending(std::string* err) {
  if (shapes_.empty() || !shapes_[0].onFrame()) return true;
  const RingShape& shape = shapes_[0];
  for (float sweep : {0.0f, 1.0f, 105.0f, 210.0f, 300.0f, 360.0f, -90.0f, -360.0f, 37.25f}) {
    const float angle = layout_.angleAtSweep(sweep);
    if (!drawAlone(0, Step::Sector, angle)) {
      *err = "a sector reaches beyond its ring's box";
      return false;
    }
    const std::vector<std::uint8_t> sector = coverageIn(shape.box);
    painter_.fill(shape.box, mkList::Shade::Background);
    painter_.drawRing(0, angle);
    const RingPaints& paints = colours_.gauges[0];
    for (std::uint32_t at = 0; at < sector.size(); ++at) {
      std::uint32_t blended = blendOpaque(paints.track, shape.track[at], colours_.back);
      blended = blendOpaque(paints.sectors[0], sector[at], blended);
      blended = blendOpaque(paints.outline, shape.outline[at], blended);
      if (drawnPixel(blended, colours_.fourth) != drawnAt(shape.xOf(at), shape.yOf(at))) {
        *err = "the drawing library blends a ring's pixels differently";
        return false;
      }
    }
  }
  return true;
}

const std::vector<Correction>* RingShapes::wholeCorrections(int g, float angle) {
  auto& kept = corrections_[std::size_t(shapes_[std::size_t(g)].alike)];
  const auto known = kept.find(int(angle));
  if (known != kept.end()) return &known->second;
  std::vector<Correction> list;
  if (!measure(g, angle, &list)) return nullptr;
  list.shrink_to_fit();
  return &(kept[int(angle)] = std::move(list));
}

// Only where the sector's coverage can differ from the prediction is looked at: near its arcs
// along its sweep, and near its two ends; elsewhere it covers a pixel as the whole ring does
// inside its sweep and not at all outside.
bool RingShapes::measure(int g, float angle, std::vector<Correction>* list) {
  const RingShape& shape = shapes_[std::size_t(g)];
  list->clear();
  if (!drawAlone(g, Step::Sector, angle)) return false;
  const double sweep = layout_.sweepOf(angle);
  const int whole = wholeSweep(float(sweep));
  const auto check = [&](std::span<const std::uint32_t> pixels) {
    for (const std::uint32_t at : pixels) {
      const std::uint8_t coverage = levelOf(drawnAt(shape.xOf(at), shape.yOf(at)));
      if (coverage != shape.predicted(whole, at)) list->push_back({at << 8 | coverage});
    }
  };
  forDegrees(std::min(0.0, sweep) - kEndReach, std::max(0.0, sweep) + kEndReach,
             [&](int t) { check(shape.nearArcs.of(t)); });
  for (const double end : {0.0, sweep})
    forDegrees(end - kEndReach, end + kEndReach, [&](int t) { check(shape.covered.of(t)); });
  // In pixel order, each once: a pixel near an arc and an end was looked at twice.
  std::sort(list->begin(), list->end(),
            [](Correction a, Correction b) { return a.packed < b.packed; });
  list->erase(std::unique(list->begin(), list->end(),
                          [](Correction a, Correction b) { return a.packed == b.packed; }),
              list->end());
  return true;
}
