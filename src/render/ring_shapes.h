#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/frame_surface.h"
#include "render/gauge_layout.h"
#include "render/mkList.h"
#include "render/rect.h"
#include "render/ring_degrees.h"

// The rings of a chart as the drawing library draws them, measured once on a scratch surface
// of their own. A ring is drawn in three steps: the track (the whole ring filled), the value
// sector (the stretch of the ring from the track's start to the value's angle) and the outline
// (the track's edge stroked). Each step covers each pixel of the ring's box by a byte, found
// by drawing that step alone in white on black: its coverage. A ring's box holds every pixel
// its steps can touch at any angle; the hole is the disc inside the ring, where the texts are.

// A pixel whose measured coverage differs from the prediction (ring_degrees.h): its index in
// its gauge's box and its coverage, in one word.
struct Correction {
  std::uint32_t packed;
  std::uint32_t at() const { return packed >> 8; }
  std::uint8_t coverage() const { return std::uint8_t(packed & 0xFF); }
};

// A ring's colours as finished pixels (premultiplied, alpha in the fourth byte), as the
// library writes them at full coverage: its sector's in each zone (GaugeLook's count).
struct RingPaints {
  std::uint32_t track = 0, outline = 0;
  std::vector<std::uint32_t> sectors;
};

// The colours the rings are blended from.
struct RingColours {
  std::uint32_t back = 0;       // the background, finished
  std::uint32_t drawnBack = 0;  // the background as drawn (red and green)
  std::uint32_t fourth = 0;     // the drawing's fourth byte, the same in every pixel drawn
  std::vector<RingPaints> gauges;
};

// One gauge's ring as measured.
struct RingShape {
  Rect box;  // within the frame; empty for a gauge beyond the frame's edges
  int boxWidth = 0;
  // Coverage of each pixel of the box by the track, the outline and the whole ring (a sector
  // of a full turn).
  std::vector<std::uint8_t> track, outline, ring;
  std::vector<std::uint16_t> degree;  // of each pixel of the box (ring_degrees.h)
  DegreeOrder covered;                // the pixels the whole ring covers, by degree
  // The pixels near the inner and the outer arc, where a sector's edge may fall between
  // pixels, by degree.
  DegreeOrder nearArcs;
  // The first gauge whose ring is this one's moved by whole pixels, and so are its sectors:
  // the same box around its centre and the same coverages. Itself when none is.
  int alike = 0;

  bool onFrame() const { return box.width() > 0 && box.height() > 0; }
  std::uint32_t indexOf(int x, int y) const {
    return std::uint32_t(y - box.top) * std::uint32_t(boxWidth) + std::uint32_t(x - box.left);
  }
  int xOf(std::uint32_t at) const { return box.left + int(at % std::uint32_t(boxWidth)); }
  int yOf(std::uint32_t at) const { return box.top + int(at / std::uint32_t(boxWidth)); }
  std::uint8_t predicted(int sweep, std::uint32_t at) const {
    return predictedCoverage(ring[at], degree[at], sweep);
  }
};

class RingShapes {
 public:
  // Null with the reason when the library does not blend as expected (coverage_blend.h) or a
  // ring reaches beyond its box: a picture blended from the measures could then differ from
  // the library's drawing. The layout outlives the shapes.
  static std::unique_ptr<RingShapes> create(const GaugeLayout& layout, const FrameStyle& style,
                                            const FrameSurfaceFactory& makeSurface,
                                            std::string* err);
  ~RingShapes();
  RingShapes(const RingShapes&) = delete;
  RingShapes& operator=(const RingShapes&) = delete;

  int count() const { return int(shapes_.size()); }
  const RingShape& operator[](int g) const { return shapes_[std::size_t(g)]; }
  const RingColours& colours() const { return colours_; }
  // Whether the library blends an opaque text into a pixel's fourth byte exactly as into its
  // colours: then one drawing of a value text in the colour pass's colours over finished
  // pixels (premultiplied, alpha in the fourth byte) gives both passes, its alpha blended
  // as the mask pass blends a text at full opacity.
  bool blendsTextAlpha() const { return textAlpha_; }

  // The corrections of gauge g's sector at a whole `angle`, in pixel order: measured the first
  // time the angle comes to any gauge alike, then kept. Null when the sector reaches beyond
  // its box.
  const std::vector<Correction>* wholeCorrections(int g, float angle);
  // The corrections of gauge g's sector at any `angle`, measured now into `list`. False when
  // the sector reaches beyond its box.
  bool measure(int g, float angle, std::vector<Correction>* list);

 private:
  using Step = mkList::RingStep;
  RingShapes(const GaugeLayout& layout, std::unique_ptr<FrameSurface> scratch,
             const FrameStyle& style);
  bool measureColours(const FrameStyle& style, std::string* err);
  std::uint32_t finishedColour(mkList::Shade shade, int g, int zone);
  bool measureShape(int g, std::string* err);
  bool checkBlending(std::string* err);
  bool measureTextAlpha();
  int alikeBefore(int g) const;
  const std::vector<std::uint16_t>& degreesAround();
  void placeByDegree(RingShape& shape, int g);
  bool drawAlone(int g, Step step, float angle);
  std::vector<std::uint8_t> coverageIn(const Rect& box) const;
  std::size_t offsetOf(int x, int y) const {
    const int row = topDown_ ? y : layout_.height() - 1 - y;
    return std::size_t(row) * std::size_t(layout_.width()) + std::size_t(x);
  }
  std::uint32_t drawnAt(int x, int y) const { return drawn_[offsetOf(x, y)]; }

  const GaugeLayout& layout_;
  std::unique_ptr<FrameSurface> scratch_;
  mkList painter_;  // attached to the scratch surface's canvas: goes before it
  const std::uint32_t* drawn_;  // the scratch surface's pixels
  bool topDown_;
  RingColours colours_;
  bool fourthDiffers_ = false;  // a colour was drawn with another fourth byte than the background
  bool textAlpha_ = false;      // see blendsTextAlpha
  std::vector<RingShape> shapes_;
  // By whole angle, kept for each gauge that is its own `alike`.
  std::vector<std::unordered_map<int, std::vector<Correction>>> corrections_;
  std::vector<std::uint16_t> degreesAround_;  // see degreesAround
};
