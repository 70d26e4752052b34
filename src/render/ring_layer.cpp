#include "render/ring_layer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

#include "base/straight_alpha.h"
#include "render/coverage_blend.h"
#include "render/merge_passes.h"

struct RingLayer::Gauge {
  Rect box;  // the ring's box within the frame
  int boxWidth = 0;
  // Coverage of each pixel of the box by the track, the outline, the whole ring (a sector of
  // a full turn) and the sector shown now.
  std::vector<std::uint8_t> track, outline, ring, sector;
  // For each pixel, the whole degrees of sweep in the track's direction from which a sector is
  // predicted to cover it, from where its centre lies (against the track's direction:
  // backwardDegree of it).
  std::vector<std::uint16_t> forwardDegree;
  // The pixels the whole ring covers, by the whole degree of sweep from which a sector is
  // predicted to cover them: forwardFrom[t] .. forwardFrom[t + 1] in forward are those of
  // degree t. Against the track's direction the same pixels lie in the opposite order.
  std::vector<std::uint32_t> forward, forwardFrom;
  // Likewise the pixels near the inner and the outer arc, where a sector's edge may fall between
  // pixels: band, from bandFrom[t] .. bandFrom[t + 1] those of degree t.
  std::vector<std::uint32_t> band, bandFrom;
  Rect still;                              // the still box (label, backdrop) in the frame
  std::vector<std::uint32_t> stillPixels;  // as drawn on the background
  bool stillShown = true;
  // For each pixel of the box, whether another gauge's box holds it too.
  std::vector<std::uint8_t> shared;
  // By whole angle; kept by the gauge `alike` names for every gauge alike.
  std::unordered_map<int, std::vector<Correction>> corrections;
  // The first gauge whose rings are this one's moved by whole pixels, and so are its sectors:
  // the same box around its centre and the same coverages. Itself when none is.
  int alike = 0;
  std::vector<Correction> between;    // of the angle shown, when it lies between whole degrees
  std::vector<Correction> measuring;  // of a new angle between whole degrees
  bool known = false;          // shown at least once
  std::optional<float> angle;  // the sector shown; none while the gauge is not drawn
};

namespace {

constexpr int kTurn = 360;
constexpr int kMargin = 4;  // pixels around a ring's box that its steps must leave alone
constexpr int kTile = 32;   // the side of the squares the boxes are indexed by
// How far from a sector's edges (its arcs, in pixels, and its ends, in degrees of turn) the
// library's anti-aliasing and rounding are looked for; further in, a sector covers a pixel as
// the whole ring does, and further out not at all. Both are several times the reach of an
// anti-aliased edge.
constexpr double kArcReach = 4;
constexpr double kEndReach = 4;

// The fourth byte of a pixel in memory: alpha in a finished frame; while drawing, the same
// in every pixel (the colours are opaque).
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

bool contains(const Rect& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

bool isWhole(float angle) { return angle == std::trunc(angle); }

// The whole degrees of a sweep, toward none: what the prediction goes by. The rest of a
// degree is in the corrections.
int wholeSweep(float sweep) { return static_cast<int>(sweep); }

// Whole degrees of sweep in the track's direction from which a sector covers a pixel whose
// centre lies `turn` degrees from the track's start in the track's direction.
std::uint16_t forwardDegreeAt(double turn) { return std::uint16_t(std::floor(turn) + 1); }
// Against the track's direction the pixel lies 360 − turn degrees away.
int backwardDegree(int forward) { return kTurn + 1 - forward; }

// The sector's predicted coverage of a pixel: inside its sweep the whole ring's, else none.
std::uint8_t predictedCoverage(std::uint8_t ring, std::uint16_t forward, int sweep) {
  const bool inside =
      sweep > 0 ? forward <= sweep : sweep < 0 && backwardDegree(forward) <= -sweep;
  return inside ? ring : 0;
}

// The indices of the pixels `taken` (by index), ordered by their degree, and where each
// degree's run begins.
template <typename Taken>
void sortByDegree(const std::vector<std::uint16_t>& degree, Taken taken,
                  std::vector<std::uint32_t>* pixels, std::vector<std::uint32_t>* from) {
  std::vector<std::uint32_t> count(kTurn + 2, 0);
  for (std::uint32_t at = 0; at < degree.size(); ++at)
    if (taken(at) && degree[at] <= kTurn) ++count[degree[at]];
  from->assign(kTurn + 2, 0);
  for (int t = 1; t <= kTurn + 1; ++t) (*from)[t] = (*from)[t - 1] + count[t - 1];
  pixels->assign((*from)[kTurn + 1], 0);
  std::vector<std::uint32_t> next(from->begin(), from->end());
  for (std::uint32_t at = 0; at < degree.size(); ++at)
    if (taken(at) && degree[at] <= kTurn) (*pixels)[next[degree[at]]++] = at;
}

// Calls `each` with every degree whose pixels' centres lie between `from` and `to` degrees of
// turn (from ≤ to; either may lie below 0 or past a full turn), each degree once.
template <typename Each>
void forDegrees(double from, double to, Each each) {
  if (to - from >= kTurn - 1) {
    for (int t = 1; t <= kTurn; ++t) each(t);
    return;
  }
  for (int d = int(std::floor(from)) + 1; d <= int(std::floor(to)) + 1; ++d)
    each(((d - 1) % kTurn + kTurn) % kTurn + 1);
}

}  // namespace

RingLayer::RingLayer(mkList& chart, FrameSurface& surface, AlphaForm alpha)
    : chart_(chart),
      layout_(chart.layout()),
      surface_(surface),
      width_(surface.width()),
      height_(surface.height()),
      topDown_(surface.rowOrder() == RowOrder::TopDown),
      alpha_(alpha) {}

RingLayer::~RingLayer() = default;

std::unique_ptr<RingLayer> RingLayer::create(mkList& chart, FrameSurface& surface,
                                             AlphaForm alpha, std::string* err) {
  std::unique_ptr<RingLayer> layer(new RingLayer(chart, surface, alpha));
  const GaugeLayout& layout = chart.layout();
  if (!layer->measureColours(err)) return nullptr;
  layer->gauges_.resize(std::size_t(layout.gaugeCount()));
  for (int g = 0; g < layout.gaugeCount(); ++g)
    if (!layer->measureGauge(g, err)) return nullptr;
  layer->indexBoxes();
  if (!layer->checkBlending(err) || !layer->keepStills(err)) return nullptr;
  const std::uint32_t* drawn = surface.pixels();
  const std::size_t count = std::size_t(layer->width_) * std::size_t(layer->height_);
  // Finished pixels lose the drawing's fourth byte; it is the same in every pixel drawn.
  if (!std::all_of(drawn, drawn + count, [&](std::uint32_t p) {
        return (p & kFourthByte) == (layer->colours_.back & kFourthByte);
      })) {
    *err = "the drawing's fourth byte differs from pixel to pixel";
    return nullptr;
  }
  layer->merged_.resize(count);
  mergePasses(drawn, count, layer->merged_.data());
  if (alpha == AlphaForm::Straight) {
    layer->straight_.resize(count);
    std::transform(layer->merged_.begin(), layer->merged_.end(), layer->straight_.begin(),
                   straightPixel);
  }
  return layer;
}

// The boxes by the tiles of the frame they reach into, and for each box the pixels another box
// holds too.
void RingLayer::indexBoxes() {
  tilesAcross_ = (width_ + kTile - 1) / kTile;
  const int tilesDown = (height_ + kTile - 1) / kTile;
  const auto eachTile = [&](const Rect& box, auto each) {
    if (box.width() <= 0 || box.height() <= 0) return;
    for (int ty = box.top / kTile; ty <= (box.bottom - 1) / kTile; ++ty)
      for (int tx = box.left / kTile; tx <= (box.right - 1) / kTile; ++tx)
        each(std::size_t(ty) * std::size_t(tilesAcross_) + std::size_t(tx));
  };
  std::vector<std::uint32_t> count(std::size_t(tilesAcross_) * std::size_t(tilesDown) + 1, 0);
  for (const Gauge& gauge : gauges_) eachTile(gauge.box, [&](std::size_t t) { ++count[t + 1]; });
  for (std::size_t t = 1; t < count.size(); ++t) count[t] += count[t - 1];
  tileFrom_ = count;
  tileGauges_.assign(tileFrom_.back(), 0);
  for (int g = 0; g < int(gauges_.size()); ++g)  // in drawing order within each tile
    eachTile(gauges_[std::size_t(g)].box, [&](std::size_t t) { tileGauges_[count[t]++] = g; });
  for (int g = 0; g < int(gauges_.size()); ++g) {
    Gauge& gauge = gauges_[std::size_t(g)];
    gauge.shared.assign(gauge.ring.size(), 0);
    std::vector<int> others;
    eachTile(gauge.box, [&](std::size_t t) {
      for (std::uint32_t k = tileFrom_[t]; k < tileFrom_[t + 1]; ++k)
        if (tileGauges_[k] != g) others.push_back(tileGauges_[k]);
    });
    for (int h : others) {
      const Rect both = intersect(gauge.box, gauges_[std::size_t(h)].box);
      for (int y = both.top; y < both.bottom; ++y)
        for (int x = both.left; x < both.right; ++x)
          gauge.shared[std::size_t(y - gauge.box.top) * std::size_t(gauge.boxWidth) +
                       std::size_t(x - gauge.box.left)] = 1;
    }
  }
}

// Calls `each` with every gauge whose box reaches into a tile of `area` (within the frame),
// once a tile.
template <typename Each>
void RingLayer::forGaugesIn(const Rect& area, Each each) const {
  if (area.width() <= 0 || area.height() <= 0) return;
  for (int ty = area.top / kTile; ty <= (area.bottom - 1) / kTile; ++ty)
    for (int tx = area.left / kTile; tx <= (area.right - 1) / kTile; ++tx)
      for (int h : gaugesNear(tx * kTile, ty * kTile)) each(h);
}

// The gauges whose boxes reach into the tile of pixel (x, y), in drawing order.
std::span<const int> RingLayer::gaugesNear(int x, int y) const {
  const std::size_t t = (std::size_t(y) / kTile) * std::size_t(tilesAcross_) + std::size_t(x) / kTile;
  return {tileGauges_.data() + tileFrom_[t], tileGauges_.data() + tileFrom_[t + 1]};
}

// A still box lies inside its ring's box: the earlier stills it may meet are those of the
// rings' boxes in its tiles.
bool RingLayer::meetsAnEarlierStill(int g) const {
  const Rect& still = gauges_[std::size_t(g)].still;
  bool meets = false;
  forGaugesIn(still, [&](int h) {
    const Rect both = intersect(still, gauges_[std::size_t(h)].still);
    meets = meets || (h < g && both.width() > 0 && both.height() > 0);
  });
  return meets;
}

// What drawStill draws, each gauge's in its still box. A still that reaches into another's box
// would be taken for that gauge's too.
bool RingLayer::keepStills(std::string* err) {
  chart_.drawStill();
  const std::uint32_t* drawn = surface_.pixels();
  for (int g = 0; g < int(gauges_.size()); ++g) {
    Gauge& gauge = gauges_[std::size_t(g)];
    gauge.still = intersect(layout_.stillBox(g), {0, 0, width_, height_});
    if (meetsAnEarlierStill(g)) {
      *err = "gauge " + std::to_string(g) + "'s label or backdrop meets another's";
      return false;
    }
    for (int y = gauge.still.top; y < gauge.still.bottom; ++y)
      for (int x = gauge.still.left; x < gauge.still.right; ++x)
        gauge.stillPixels.push_back(drawn[offsetOf(x, y)]);
  }
  return true;
}

std::size_t RingLayer::offsetOf(int x, int y) const {
  const int row = topDown_ ? y : height_ - 1 - y;
  return std::size_t(row) * std::size_t(width_) + std::size_t(x);
}

// The pixels the library writes for the background, the track and the value at full
// coverage. The outline's pen has the value's colour.
bool RingLayer::measureColours(std::string* err) {
  const auto pixelOf = [&](mkList::Paint paint) {
    chart_.fill({0, 0, 1, 1}, paint);
    return surface_.pixels()[offsetOf(0, 0)];
  };
  colours_ = {pixelOf(mkList::Paint::Background), pixelOf(mkList::Paint::Track),
              pixelOf(mkList::Paint::Value), 0};
  colours_.pen = colours_.value;
  if (levelOf(colours_.value) != 255 || levelOf(colours_.back) != 0) {
    *err = "the value's colour is not white on black";
    return false;
  }
  const std::uint32_t fourth = colours_.back & kFourthByte;
  if ((colours_.track & kFourthByte) != fourth || (colours_.value & kFourthByte) != fourth) {
    *err = "the colours' fourth bytes differ";
    return false;
  }
  return true;
}

bool RingLayer::drawAlone(int g, Step step, float angle) {
  const Rect& box = gauges_[std::size_t(g)].box;
  const Rect around = intersect({box.left - kMargin, box.top - kMargin, box.right + kMargin,
                                 box.bottom + kMargin},
                                {0, 0, width_, height_});
  chart_.fill(around, mkList::Paint::Background);
  chart_.drawRingStep(g, step, angle);
  const std::uint32_t* drawn = surface_.pixels();
  const auto blank = [&](int y, int from, int to) {
    const std::uint32_t* row = drawn + offsetOf(0, y);
    return std::all_of(row + from, row + std::max(from, to),
                       [&](std::uint32_t p) { return p == colours_.back; });
  };
  for (int y = around.top; y < around.bottom; ++y) {
    const bool besideBox = y >= box.top && y < box.bottom;
    if (besideBox ? !blank(y, around.left, box.left) || !blank(y, box.right, around.right)
                  : !blank(y, around.left, around.right))
      return false;
  }
  return true;
}

std::vector<std::uint8_t> RingLayer::coverageIn(const Rect& box) const {
  std::vector<std::uint8_t> coverage;
  coverage.reserve(std::size_t(box.width()) * std::size_t(box.height()));
  const std::uint32_t* drawn = surface_.pixels();
  for (int y = box.top; y < box.bottom; ++y) {
    const std::uint32_t* row = drawn + offsetOf(box.left, y);
    for (int x = 0; x < box.width(); ++x) coverage.push_back(levelOf(row[x]));
  }
  return coverage;
}

bool RingLayer::measureGauge(int g, std::string* err) {
  Gauge& gauge = gauges_[std::size_t(g)];
  gauge.box = intersect(layout_.ringBox(g), {0, 0, width_, height_});
  gauge.boxWidth = std::max(gauge.box.width(), 0);
  gauge.alike = g;
  if (gauge.box.width() <= 0 || gauge.box.height() <= 0) return true;  // off the frame
  const std::pair<Step, std::vector<std::uint8_t>*> steps[] = {
      {Step::Track, &gauge.track}, {Step::Outline, &gauge.outline}, {Step::Sector, &gauge.ring}};
  for (const auto& [step, coverage] : steps) {
    if (!drawAlone(g, step, layout_.angleAtSweep(kTurn))) {
      *err = "gauge " + std::to_string(g) + "'s ring reaches beyond its box";
      return false;
    }
    *coverage = coverageIn(gauge.box);
  }
  gauge.sector.assign(gauge.ring.size(), 0);
  gauge.alike = alikeBefore(g);
  if (gauge.alike < g) {
    const Gauge& twin = gauges_[std::size_t(gauge.alike)];
    gauge.forwardDegree = twin.forwardDegree;
    gauge.forward = twin.forward;
    gauge.forwardFrom = twin.forwardFrom;
    gauge.band = twin.band;
    gauge.bandFrom = twin.bandFrom;
  } else {
    placeByDegree(g);
  }
  return true;
}

// The library's own drawing of whole rings against the blend of their steps' coverages.
bool RingLayer::checkBlending(std::string* err) {
  if (gauges_.empty() || gauges_[0].box.width() <= 0) return true;
  const Gauge& gauge = gauges_[0];
  for (float sweep : {0.0f, 1.0f, 105.0f, 210.0f, 300.0f, 360.0f, -90.0f, -360.0f, 37.25f}) {
    const float angle = layout_.angleAtSweep(sweep);
    if (!drawAlone(0, Step::Sector, angle)) {
      *err = "a sector reaches beyond its ring's box";
      return false;
    }
    const std::vector<std::uint8_t> sector = coverageIn(gauge.box);
    chart_.fill(gauge.box, mkList::Paint::Background);
    chart_.drawRing(0, angle);
    const std::uint32_t* drawn = surface_.pixels();
    std::uint32_t at = 0;
    for (int y = gauge.box.top; y < gauge.box.bottom; ++y)
      for (int x = gauge.box.left; x < gauge.box.right; ++x, ++at) {
        std::uint32_t blended = blendOpaque(colours_.track, gauge.track[at], colours_.back);
        blended = blendOpaque(colours_.value, sector[at], blended);
        blended = blendOpaque(colours_.pen, gauge.outline[at], blended);
        if (blended != drawn[offsetOf(x, y)]) {
          *err = "the drawing library blends a ring's pixels differently";
          return false;
        }
      }
  }
  return true;
}

// The library draws a figure moved by whole pixels as the same pixels moved: the gauges inside
// the frame differ only by where they stand. The first earlier gauge whose box lies around its
// centre as gauge g's does and whose rings measured the same, or g itself: the gauges the
// frame's edges cut differ, and so does any whose rings were drawn otherwise.
int RingLayer::alikeBefore(int g) const {
  const Gauge& gauge = gauges_[std::size_t(g)];
  for (int h = 0; h < g; ++h) {
    const Gauge& other = gauges_[std::size_t(h)];
    if (other.alike == h &&
        other.box.left - layout_.centreX(h) == gauge.box.left - layout_.centreX(g) &&
        other.box.width() == gauge.box.width() &&
        other.box.top - layout_.centreY(h) == gauge.box.top - layout_.centreY(g) &&
        other.box.height() == gauge.box.height() && other.track == gauge.track &&
        other.outline == gauge.outline && other.ring == gauge.ring)
      return h;
  }
  return g;
}

// The degree of every pixel of a ring's whole box, uncut by the frame, from where its centre
// lies: the same around every gauge's centre, so worked out once.
const std::vector<std::uint16_t>& RingLayer::degreesAround() {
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
void RingLayer::placeByDegree(int g) {
  Gauge& gauge = gauges_[std::size_t(g)];
  const std::vector<std::uint16_t>& around = degreesAround();
  const Rect whole = layout_.ringBox(g);
  for (int y = gauge.box.top; y < gauge.box.bottom; ++y) {
    const auto row = around.begin() + std::ptrdiff_t(y - whole.top) * whole.width();
    gauge.forwardDegree.insert(gauge.forwardDegree.end(), row + (gauge.box.left - whole.left),
                               row + (gauge.box.right - whole.left));
  }
  sortByDegree(
      gauge.forwardDegree, [&](std::uint32_t at) { return gauge.ring[at] != 0; }, &gauge.forward,
      &gauge.forwardFrom);
  const double cx = layout_.centreX(g), cy = layout_.centreY(g);
  const auto within = [](double squared, double radius) {
    return squared >= (radius - kArcReach) * (radius - kArcReach) &&
           squared <= (radius + kArcReach) * (radius + kArcReach);
  };
  const auto nearArc = [&](std::uint32_t at) {
    const double dx = gauge.box.left + int(at % std::uint32_t(gauge.boxWidth)) + 0.5 - cx;
    const double dy = gauge.box.top + int(at / std::uint32_t(gauge.boxWidth)) + 0.5 - cy;
    const double squared = dx * dx + dy * dy;
    return within(squared, layout_.innerRadius()) || within(squared, layout_.outerRadius());
  };
  sortByDegree(gauge.forwardDegree, nearArc, &gauge.band, &gauge.bandFrom);
}

std::uint8_t RingLayer::predicted(const Gauge& gauge, int sweep, std::uint32_t at) const {
  return predictedCoverage(gauge.ring[at], gauge.forwardDegree[at], sweep);
}

// A whole angle's corrections are measured the first time it comes; another angle's every
// time, into a list that holds them until the next is measured.
const std::vector<RingLayer::Correction>& RingLayer::correctionsOf(int g, float angle) {
  Gauge& gauge = gauges_[std::size_t(g)];
  if (!isWhole(angle)) {
    measureCorrections(g, angle, &gauge.measuring);
    return gauge.measuring;
  }
  auto& corrections = gauges_[std::size_t(gauge.alike)].corrections;
  const auto known = corrections.find(int(angle));
  if (known != corrections.end()) return known->second;
  std::vector<Correction>& list = corrections[int(angle)];
  measureCorrections(g, angle, &list);
  list.shrink_to_fit();
  return list;
}

// Only where the sector's coverage can differ from the prediction is looked at: near its arcs
// along its sweep, and near its two ends; elsewhere it covers a pixel as the whole ring does
// inside its sweep and not at all outside.
void RingLayer::measureCorrections(int g, float angle, std::vector<Correction>* list) {
  const Gauge& gauge = gauges_[std::size_t(g)];
  list->clear();
  if (!drawAlone(g, Step::Sector, angle)) {
    reachedBeyond_ = true;  // the picture can no longer follow this gauge
    return;
  }
  const double sweep = layout_.sweepOf(angle);
  const int whole = wholeSweep(float(sweep));
  const std::uint32_t* drawn = surface_.pixels();
  const auto check = [&](const std::vector<std::uint32_t>& pixels,
                         const std::vector<std::uint32_t>& from, int t) {
    for (std::uint32_t k = from[std::size_t(t)]; k < from[std::size_t(t) + 1]; ++k) {
      const std::uint32_t at = pixels[k];
      const int x = gauge.box.left + int(at % std::uint32_t(gauge.boxWidth));
      const int y = gauge.box.top + int(at / std::uint32_t(gauge.boxWidth));
      const std::uint8_t coverage = levelOf(drawn[offsetOf(x, y)]);
      if (coverage != predicted(gauge, whole, at)) list->push_back({at << 8 | coverage});
    }
  };
  forDegrees(std::min(0.0, sweep) - kEndReach, std::max(0.0, sweep) + kEndReach,
             [&](int t) { check(gauge.band, gauge.bandFrom, t); });
  for (const double end : {0.0, sweep})
    forDegrees(end - kEndReach, end + kEndReach,
               [&](int t) { check(gauge.forward, gauge.forwardFrom, t); });
  // In pixel order, each once: a pixel near an arc and an end was looked at twice.
  std::sort(list->begin(), list->end(),
            [](Correction a, Correction b) { return a.packed < b.packed; });
  list->erase(std::unique(list->begin(), list->end(),
                          [](Correction a, Correction b) { return a.packed == b.packed; }),
              list->end());
}

// The corrections of the angle the gauge shows.
const std::vector<RingLayer::Correction>& RingLayer::shownCorrections(const Gauge& gauge) const {
  return isWhole(*gauge.angle)
             ? gauges_[std::size_t(gauge.alike)].corrections.at(int(*gauge.angle))
             : gauge.between;
}

// The gauge now shows `angle`, whose corrections correctionsOf gave last.
void RingLayer::keepShown(Gauge& gauge, float angle) {
  gauge.angle = angle;
  if (!isWhole(angle)) std::swap(gauge.between, gauge.measuring);
}

bool RingLayer::show(const std::vector<std::optional<float>>& angles, std::string* err) {
  for (int g = 0; g < int(gauges_.size()); ++g) {
    Gauge& gauge = gauges_[std::size_t(g)];
    const std::optional<float> angle =
        std::size_t(g) < angles.size() ? angles[std::size_t(g)] : std::nullopt;
    if (gauge.box.width() <= 0) continue;
    if (!gauge.known || gauge.angle.has_value() != angle.has_value())
      showAll(g, angle);
    else if (angle && *angle != *gauge.angle)
      turn(g, *gauge.angle, *angle);
  }
  if (reachedBeyond_) *err = "a sector reached beyond its ring's box";
  return !reachedBeyond_;
}

// A gauge drawn or gone since the last record: its label and every pixel of its box.
void RingLayer::showAll(int g, std::optional<float> angle) {
  Gauge& gauge = gauges_[std::size_t(g)];
  gauge.stillShown = angle.has_value();
  std::fill(gauge.sector.begin(), gauge.sector.end(), std::uint8_t{0});
  gauge.angle = std::nullopt;
  if (angle) {
    const int sweep = wholeSweep(layout_.sweepOf(*angle));
    for (std::uint32_t at = 0; at < gauge.sector.size(); ++at)
      gauge.sector[at] = predicted(gauge, sweep, at);
    for (const Correction& c : correctionsOf(g, *angle)) gauge.sector[c.at()] = c.coverage();
    keepShown(gauge, *angle);
  }
  gauge.known = true;
  for (std::uint32_t at = 0; at < gauge.sector.size(); ++at) reblend(g, at);
  for (int y = gauge.still.top; y < gauge.still.bottom; ++y)
    for (int x = gauge.still.left; x < gauge.still.right; ++x)
      setPixel(offsetOf(x, y), ringsFrom(0, x, y, baseAt(x, y)));
}

// The sector turned from one angle to another. Its coverage may change at the pixels between
// the two sweeps and at the corrections of both angles; most corrections along the arcs are the
// same at both, so only the pixels whose coverage does change are blended again.
void RingLayer::turn(int g, float from, float to) {
  Gauge& gauge = gauges_[std::size_t(g)];
  const std::vector<Correction>& before = shownCorrections(gauge);
  const std::vector<Correction>& after = correctionsOf(g, to);
  const int sweepFrom = wholeSweep(layout_.sweepOf(from));
  const int sweepTo = wholeSweep(layout_.sweepOf(to));
  changed_.clear();
  const auto set = [&](std::uint32_t at, std::uint8_t coverage) {
    if (gauge.sector[at] == coverage) return;
    changed_.push_back(at);
    gauge.sector[at] = coverage;
  };
  // The pixels of the forward degrees from `first` up to `last`.
  const auto repredict = [&](int first, int last) {
    for (std::uint32_t k = gauge.forwardFrom[std::size_t(first)];
         k < gauge.forwardFrom[std::size_t(last) + 1]; ++k)
      set(gauge.forward[k], predicted(gauge, sweepTo, gauge.forward[k]));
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
    if (next == after.end() || next->at() != c.at())
      set(c.at(), predicted(gauge, sweepTo, c.at()));
  }
  for (const Correction& c : after) set(c.at(), c.coverage());
  keepShown(gauge, to);
  for (std::uint32_t at : changed_) reblend(g, at);
}

int RingLayer::laterFrom(int g, const Rect& area) const {
  int from = area.right;
  forGaugesIn(area, [&](int h) {
    const Rect both = intersect(gauges_[std::size_t(h)].box, area);
    if (h > g && both.width() > 0 && both.height() > 0) from = std::min(from, both.left);
  });
  return from;
}

// The picture as drawn, before it is finished.
void RingLayer::drawnPixels(std::size_t offset, std::size_t count, std::uint32_t* to) const {
  ::drawnPixels(merged_.data() + offset, count, colours_.back & kFourthByte, to);
}

// Eight pixels at a time are passed over when all are as the picture has them.
void RingLayer::finishChanged(std::size_t offset, std::size_t count, const std::uint32_t* drawn,
                              std::uint32_t* out) const {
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

// A still box lies inside its ring's box.
std::uint32_t RingLayer::baseAt(int x, int y) const {
  for (int g : gaugesNear(x, y)) {
    const Gauge& gauge = gauges_[std::size_t(g)];
    if (gauge.stillShown && contains(gauge.still, x, y))
      return gauge.stillPixels[std::size_t(y - gauge.still.top) *
                                   std::size_t(gauge.still.width()) +
                               std::size_t(x - gauge.still.left)];
  }
  return colours_.back;
}

void RingLayer::setPixel(std::size_t offset, std::uint32_t pixel) {
  merged_[offset] = mergedPixel(pixel);
  if (alpha_ == AlphaForm::Straight) straight_[offset] = straightPixel(merged_[offset]);
}

// Most pixels of a box lie in no other gauge's box: those blend this gauge's steps alone.
void RingLayer::reblend(int g, std::uint32_t at) {
  const Gauge& gauge = gauges_[std::size_t(g)];
  const int row = int(at / std::uint32_t(gauge.boxWidth));
  const int x = gauge.box.left + int(at - std::uint32_t(row) * std::uint32_t(gauge.boxWidth));
  const int y = gauge.box.top + row;
  const std::size_t offset = offsetOf(x, y);
  if (!gauge.shared[at])
    setPixel(offset, gauge.angle ? blendSteps(gauge, at, baseAt(x, y)) : baseAt(x, y));
  else
    setPixel(offset, ringsFrom(0, x, y, baseAt(x, y)));
}

std::uint32_t RingLayer::blendSteps(const Gauge& gauge, std::size_t at,
                                    std::uint32_t under) const {
  std::uint32_t pixel = blendOpaque(colours_.track, gauge.track[at], under);
  pixel = blendOpaque(colours_.value, gauge.sector[at], pixel);
  return blendOpaque(colours_.pen, gauge.outline[at], pixel);
}

std::uint32_t RingLayer::blendGauge(const Gauge& gauge, int x, int y,
                                    std::uint32_t under) const {
  return blendSteps(gauge,
                    std::size_t(y - gauge.box.top) * std::size_t(gauge.boxWidth) +
                        std::size_t(x - gauge.box.left),
                    under);
}

// The rings of gauges first .. end − 1 that are shown, blended over `under` in order.
std::uint32_t RingLayer::blendGauges(int first, int end, int x, int y,
                                     std::uint32_t under) const {
  std::uint32_t pixel = under;
  for (int g : gaugesNear(x, y)) {
    if (g < first || g >= end) continue;
    const Gauge& at = gauges_[std::size_t(g)];
    if (at.angle && contains(at.box, x, y)) pixel = blendGauge(at, x, y, pixel);
  }
  return pixel;
}

bool RingLayer::coversFrom(int gauge, int x, int y) const {
  for (int g : gaugesNear(x, y)) {
    if (g < gauge) continue;
    const Gauge& at = gauges_[std::size_t(g)];
    if (!at.angle || !contains(at.box, x, y)) continue;
    const std::size_t k = std::size_t(y - at.box.top) * std::size_t(at.boxWidth) +
                          std::size_t(x - at.box.left);
    if (at.track[k] | at.sector[k] | at.outline[k]) return true;
  }
  return false;
}

std::uint32_t RingLayer::ringsFrom(int gauge, int x, int y, std::uint32_t under) const {
  return blendGauges(gauge, int(gauges_.size()), x, y, under);
}

std::uint32_t RingLayer::ringsBefore(int gauge, int x, int y) const {
  return blendGauges(0, gauge, x, y, baseAt(x, y));
}
