#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/straight_alpha.h"
#include "render/frame_surface.h"
#include "render/mkList.h"

// The rings of a chart (track, value sector and outline of every gauge), in both passes at
// once, over the background and the labels, kept as one picture from record to record. Each
// step of a ring covers each pixel by a byte, found once by drawing that step alone in white on
// black; a pixel is the steps' colours blended in drawing order at those coverages, as the
// library blends them (coverage_blend.h). A record blends again only the pixels whose coverage
// it changes.
//
// A sector's coverage is predicted from where the pixel lies: inside the sector's sweep, the
// whole ring's coverage; outside, none. The pixels an angle's sector covers otherwise (its
// edges, and along its arcs, which the library draws a little differently for every sweep)
// are corrections of the prediction, found by drawing that sector alone: kept for each whole
// angle met (once for all the gauges alike), and for an angle between whole degrees (gliding
// frames, rarely met twice) only while it is shown.
class RingLayer {
 public:
  // Draws on `surface` (through the chart, attached to its canvas) to measure the rings; both
  // outlive the layer. The finished picture holds its colours in the form `alpha`. Null with
  // the reason when the library does not blend as expected or a ring reaches beyond its box:
  // the picture could then differ from the library's drawing.
  static std::unique_ptr<RingLayer> create(mkList& chart, FrameSurface& surface,
                                           AlphaForm alpha, std::string* err);
  ~RingLayer();
  RingLayer(const RingLayer&) = delete;
  RingLayer& operator=(const RingLayer&) = delete;

  // Brings the picture to a record's rings: the angle of each gauge's sector, or none for a
  // gauge the record does not draw (its label goes too). Draws on the surface. False with the
  // reason when a sector reached beyond its ring's box: the picture is then wrong, and stays so.
  bool show(const std::vector<std::optional<float>>& angles, std::string* err);

  // The picture as finished pixels (mergedPixel, in the layer's alpha form), in the surface's
  // size and row order.
  const std::uint32_t* finishedPixels() const {
    return alpha_ == AlphaForm::Straight ? straight_.data() : merged_.data();
  }
  // `count` pixels of the picture from `offset` on, as they were drawn (both passes at once).
  void drawnPixels(std::size_t offset, std::size_t count, std::uint32_t* to) const;
  // `count` pixels `drawn` over the picture from `offset` on, finished into `out`, which holds
  // the picture's finished pixels there: only those drawn differently are finished again.
  void finishChanged(std::size_t offset, std::size_t count, const std::uint32_t* drawn,
                     std::uint32_t* out) const;
  std::size_t offsetOf(int x, int y) const;
  // Pixel (x, y) as the background and the rings of the gauges before `gauge` make it.
  std::uint32_t ringsBefore(int gauge, int x, int y) const;
  // Whether the rings of `gauge` and those after it cover pixel (x, y) at all.
  bool coversFrom(int gauge, int x, int y) const;
  // `under` with the rings of `gauge` and those after it blended over it at pixel (x, y).
  std::uint32_t ringsFrom(int gauge, int x, int y, std::uint32_t under) const;
  // The first column of `area` (within the frame) that a ring after gauge g can touch;
  // area.right when none can.
  int laterFrom(int g, const Rect& area) const;

 private:
  // A pixel whose measured coverage differs from the prediction: its index in its gauge's box
  // and its coverage, in one word.
  struct Correction {
    std::uint32_t packed;
    std::uint32_t at() const { return packed >> 8; }
    std::uint8_t coverage() const { return std::uint8_t(packed & 0xFF); }
  };
  struct Gauge;
  struct Colours {
    std::uint32_t back = 0, track = 0, value = 0, pen = 0;
  };

  RingLayer(mkList& chart, FrameSurface& surface, AlphaForm alpha);
  bool measureColours(std::string* err);
  bool measureGauge(int g, std::string* err);
  bool checkBlending(std::string* err);
  void indexBoxes();
  std::span<const int> gaugesNear(int x, int y) const;
  template <typename Each>
  void forGaugesIn(const Rect& area, Each each) const;
  bool keepStills(std::string* err);
  bool meetsAnEarlierStill(int g) const;
  int alikeBefore(int g) const;
  const std::vector<std::uint16_t>& degreesAround();
  void placeByDegree(int g);
  // Draws `step` of gauge g alone in white on black; false when it reaches beyond the box.
  using Step = mkList::RingStep;
  bool drawAlone(int g, Step step, float angle);
  std::vector<std::uint8_t> coverageIn(const Rect& box) const;
  const std::vector<Correction>& correctionsOf(int g, float angle);
  void measureCorrections(int g, float angle, std::vector<Correction>* list);
  const std::vector<Correction>& shownCorrections(const Gauge& gauge) const;
  void keepShown(Gauge& gauge, float angle);
  std::uint8_t predicted(const Gauge& gauge, int sweep, std::uint32_t at) const;
  void showAll(int g, std::optional<float> angle);
  void turn(int g, float from, float to);
  void reblend(int g, std::uint32_t at);
  void setPixel(std::size_t offset, std::uint32_t pixel);
  std::uint32_t baseAt(int x, int y) const;
  std::uint32_t blendSteps(const Gauge& gauge, std::size_t at, std::uint32_t under) const;
  std::uint32_t blendGauge(const Gauge& gauge, int x, int y, std::uint32_t under) const;
  std::uint32_t blendGauges(int first, int end, int x, int y, std::uint32_t under) const;

  mkList& chart_;  // the painter, to measure by drawing
  const GaugeLayout& layout_;
  FrameSurface& surface_;
  int width_;
  int height_;
  bool topDown_;
  Colours colours_;
  std::vector<Gauge> gauges_;
  int tilesAcross_ = 0;
  // The gauges whose boxes reach into each tile of the frame, row by row: tile t's are
  // tileGauges_[tileFrom_[t]] up to tileGauges_[tileFrom_[t + 1]].
  std::vector<std::uint32_t> tileFrom_;
  std::vector<int> tileGauges_;
  std::vector<std::uint16_t> degreesAround_;  // see degreesAround
  std::vector<std::uint32_t> merged_;
  AlphaForm alpha_;
  std::vector<std::uint32_t> straight_;  // merged_ made straight, when that is the form
  std::vector<std::uint32_t> changed_;  // pixels of a box whose coverage a turn changed
  bool reachedBeyond_ = false;          // a sector was found beyond its ring's box
};
