#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/straight_alpha.h"
#include "render/frame_surface.h"
#include "render/gauge_layout.h"
#include "render/gauge_tiles.h"
#include "render/mkList.h"
#include "render/ring_shapes.h"

// The rings of a chart as a record shows them (track, value sector and outline of every
// gauge, both passes at once), over the still picture (the background, the labels and the
// backdrops), kept as one finished picture from record to record. A pixel is the steps'
// colours blended in drawing order at their coverages (ring_shapes.h), as the library blends
// them; a record blends again only the pixels whose coverage it changes. A sector's coverage
// is the prediction by degree plus the corrections of its angle: those of whole angles are
// kept by the shapes, those of an angle between whole degrees (gliding frames, rarely met
// twice) only while it is shown.
class RingPicture {
 public:
  // The picture of no rings over `still`, the chart's still picture finished (premultiplied)
  // in the frame's size and `order` of rows, with its colours in the form `alpha`. The layout
  // and the shapes outlive the picture. Null with the reason when the stills cannot be told
  // apart by their boxes.
  static std::unique_ptr<RingPicture> create(const GaugeLayout& layout, RingShapes& shapes,
                                             const std::vector<std::uint32_t>& still,
                                             RowOrder order, AlphaForm alpha, std::string* err);
  ~RingPicture();
  RingPicture(const RingPicture&) = delete;
  RingPicture& operator=(const RingPicture&) = delete;

  // What a record shows of a gauge: its sector's angle and the zone its value is in (as
  // GaugeLook counts), or no angle when the record does not draw the gauge (its label and
  // unit go too).
  struct Sector {
    std::optional<float> angle;
    int zone = 0;
  };
  // Brings the picture to a record's rings, by gauge. False with the reason when a sector
  // reached beyond its ring's box: the picture is then wrong, and stays so.
  bool show(const std::vector<Sector>& sectors, std::string* err);

  // The finished picture (colours in the picture's alpha form), in the frame's size and row
  // order.
  const std::uint32_t* finishedPixels() const {
    return alpha_ == AlphaForm::Straight ? straight_.data() : merged_.data();
  }

  // What a text's colours ask of its drawing: a grey text over a picture all in greys, a grey
  // text, or a coloured one; or an opaque text where the library blends the fourth byte as
  // the colours (RingShapes::blendsTextAlpha), whatever its colours.
  enum class TextOver : std::uint8_t { GreyOnGrey, Grey, Coloured, Opaque };
  // A text of gauge g drawn over the rings, within `box`, into `out`, which holds the finished
  // picture. `draw` draws the text, both passes at once in the channels it is given, on the
  // frame-sized pixels `canvas`, which this fills with the rings first: once in red and
  // green, and once more in blue and green where the text is coloured or its ink falls on a
  // pixel that is not grey; an opaque text once, over the finished pixels (Channels::Finished).
  // In the columns of the later gauges' rings
  // (those beside it, in its row), those rings come after the text: where they cover a
  // pixel, the text goes over the rings before them, and the later ones over it. Only the
  // pixels the text changes are finished again.
  using TextDrawing = std::function<void(mkList::Channels)>;
  void drawTextOver(int g, const Rect& box, std::uint32_t* canvas, const TextDrawing& draw,
                    TextOver over, std::uint32_t* out);

 private:
  struct Shown;

  RingPicture(const GaugeLayout& layout, RingShapes& shapes, int width, int height,
              RowOrder order, AlphaForm alpha);
  bool keepStills(const std::vector<std::uint32_t>& still, std::string* err);
  const std::vector<Correction>& correctionsOf(int g, float angle);
  const std::vector<Correction>& shownCorrections(int g) const;
  void keepShown(int g, float angle);
  void showAll(int g, Sector sector);
  void turn(int g, float from, float to);
  void recolour(int g, Sector sector);
  void reblend(int g, std::uint32_t at);
  void setPixel(std::size_t offset, std::uint32_t pixel);
  std::uint32_t baseAt(int x, int y) const;
  std::uint32_t blendSteps(const Shown& shown, std::uint32_t at, std::uint32_t under) const;
  std::uint32_t blendGauges(int first, int end, int x, int y, std::uint32_t under) const;
  bool coversFrom(int gauge, int x, int y) const;
  std::size_t offsetOf(int x, int y) const;
  void finishChanged(std::size_t offset, std::size_t count, const std::uint32_t* drawn,
                     std::uint32_t* out) const;
  std::uint32_t underText(int g, int x, int y, bool laterCovers) const;
  void markLaterCovers(int g, const Rect& text, int later);
  void drawnUnderGreyText(int g, const Rect& text, int later, std::uint32_t* canvas) const;
  void drawnUnderText(int g, const Rect& text, int later, std::uint32_t* canvas);
  std::array<std::pair<int, int>, 2> blueSpans(int g, const Rect& text, const Rect& ink, int y,
                                               bool allInk) const;
  void drawnBlueUnderText(int g, const Rect& text, const Rect& ink, bool allInk,
                          std::uint32_t* canvas) const;
  Rect inkNeedingBlue(int g, const Rect& text, const std::uint32_t* canvas, bool allInk);
  const std::vector<std::pair<int, int>>& greyRunsOf(int g, const Rect& text);
  std::uint32_t stillAt(int x, int y) const;
  // Rows of a drawing of a text's box: row y starts at first + (y − top) · step.
  struct DrawnRows {
    std::uint32_t* first;
    std::ptrdiff_t step;
  };
  DrawnRows canvasRows(const Rect& text, std::uint32_t* canvas) const;
  void finishText(int g, const Rect& text, const Rect& ink, bool allInk, int later,
                  const std::uint32_t* canvas, std::uint32_t* out);
  void finishGreyText(int g, const Rect& text, int later, const std::uint32_t* under,
                      DrawnRows rows, std::uint32_t* out) const;
  void finishedUnderText(int g, const Rect& text, int later, std::uint32_t* canvas) const;
  void finishOpaqueText(int g, const Rect& text, int later, std::uint32_t* canvas,
                        std::uint32_t* out) const;
  std::uint32_t finished(std::uint32_t merged) const {
    return alpha_ == AlphaForm::Straight ? straightPixel(merged) : merged;
  }

  const GaugeLayout& layout_;
  RingShapes& shapes_;
  GaugeTiles tiles_;
  int width_;
  int height_;
  bool topDown_;
  AlphaForm alpha_;
  RingColours colours_;
  std::vector<Shown> shown_;  // by gauge
  std::vector<std::uint32_t> merged_;    // the picture finished with premultiplied colours
  std::vector<std::uint32_t> straight_;  // merged_ made straight, when that is the form
  std::vector<std::uint32_t> changed_;   // pixels of a box whose coverage a turn changed
  std::vector<bool> laterCovers_;        // of a text's pixels in a later gauge's columns
  std::vector<std::uint32_t> underText_;  // a text's box, finished, before the text
  std::vector<std::uint32_t> redGreen_;   // a text's box drawn in red and green
  bool reachedBeyond_ = false;           // a sector was found beyond its ring's box
};
