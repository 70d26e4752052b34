#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "render/canvas.h"
#include "render/colour.h"
#include "render/frame_style.h"
#include "render/gauge_layout.h"
#include "render/rect.h"

// "mkList" is the historic name of the gauge chart, kept.
// The gauge chart's painter: keeps the header's decimal places and labels, owns its drawing
// objects and draws the chart as its GaugeLayout lays it out, in the style's colours, one
// frame per call, in the mask pass, the colour pass or both at once.
class mkList {
 public:
  // A drawing of both passes at once keeps the mask pass's levels in blue and two of the
  // colour pass's channels: its red and green, or its blue (in red) and green. Where every
  // colour of the colour pass is grey, the first holds the whole colour pass. A value text
  // may also be drawn in the colour pass's colours over finished pixels (premultiplied, the
  // alpha in the fourth byte): where the text is opaque and the library blends the fourth
  // byte as it blends the colours (RingShapes measures it), that one drawing gives both.
  enum class Channels : std::uint8_t { RedGreen, BlueGreen, Finished };

  // The layout, which outlives the chart, and the header rows 4 and 1. Either list may be
  // shorter or longer than the layout's gauges.
  mkList(const GaugeLayout& layout, std::vector<std::int32_t> precisions,
         std::vector<std::u16string> labels, const FrameStyle& style = {});
  // Puts back what the canvas held before afterHDC and deletes the chart's objects.
  ~mkList();
  mkList(const mkList&) = delete;
  mkList& operator=(const mkList&) = delete;

  // Attaches the frame surface's canvas, which must outlive the chart. Once only. (Historic
  // name, kept: the device context, "HDC", comes after the chart is made.)
  void afterHDC(Canvas& hdc);
  // The frame's width and height in pixels (historic names, kept).
  int getX() const { return layout_.width(); }
  int getY() const { return layout_.height(); }

  // Paints the whole frame for one data record: in the mask pass every region's blue level is
  // its opacity; in the colour pass the regions have their visible colours, premultiplied by
  // their opacity. Draws the first values.size() gauges; a gauge without a minimum or maximum
  // is left out.
  void draw(std::vector<float> values, bool maskPass);

  // Whether every colour of the colour pass is grey, so that one drawing of both passes at
  // once (red and green) gives the whole frame.
  bool inOneDrawing() const { return inOneDrawing_; }
  // The drawing of both passes at once. Drawing calls work on each colour channel alone, so
  // one drawing gives three channels of the two passes. drawStill paints what no record
  // changes: the background and every gauge's label and unit, over its backdrop when there is
  // one. They touch no pixel that an earlier gauge draws, so drawMoving, over a copy of that,
  // paints the rest of a record's frame as draw paints it (red and green).
  void drawStill(Channels channels = Channels::RedGreen);
  void drawMoving(const std::vector<float>& values);
  // Gauge i's value text for `value`.
  void drawValue(int i, float value, Channels channels = Channels::RedGreen);

  // What a ring cache measures with. A box filled with a colour of gauge i (its sector's in
  // `zone`, see GaugeLook), or with full white (the coverage of a step drawn alone is its
  // level):
  enum class Shade { Background, Track, Sector, Outline, White };
  void fill(const Rect& box, Shade shade, int i = 0, int zone = 0,
            Channels channels = Channels::RedGreen);
  // One step of gauge i's ring alone in full white: the whole track filled, the value sector
  // to `angle` filled, or the track's outline stroked with the outline's pen width.
  enum class RingStep { Track, Sector, Outline };
  void drawRingStep(int i, RingStep step, float angle);
  // Track, value sector to `angle` (in its look's own colour) and outline of gauge i, as
  // drawMoving draws them.
  void drawRing(int i, float angle);
  // Gauge i's value text for `value` in full white.
  void drawValueInWhite(int i, float value);

 private:
  // The mask pass, the colour pass, and the two drawings of both at once.
  enum class Pass : std::uint8_t { Mask, Colour, RedGreen, BlueGreen };
  static constexpr int kPasses = 4;
  // One look's brushes and pen in one pass: its sector's and its value text's colour in each
  // zone (0: none, as GaugeLook counts).
  struct LookObjects {
    DrawingObject track;
    DrawingObject outline;  // a pen
    DrawingObject outlineBrush;  // the outline's colour, to fill with
    std::vector<DrawingObject> sectors;
    std::vector<Colour> valueTexts;
    Colour text = 0;  // the label's and the unit's
  };
  struct PassObjects {
    DrawingObject back;
    DrawingObject backdrop;  // none without a backdrop
    std::vector<LookObjects> looks;  // as looks_.all()
  };

  DrawingObject brush(Colour colour);
  DrawingObject pen(Colour colour);
  void createObjects();
  LookObjects lookObjects(const GaugeLook& look, Pass pass);
  const PassObjects& objectsOf(Pass pass) const { return passes_[int(pass)]; }
  const PassObjects& objectsOf(Channels channels) const;
  const LookObjects& lookOf(const PassObjects& pass, int i) const;
  int zoneOf(int i, float value) const;
  void drawBackdrop(int i, const PassObjects& pass);
  void ringSectorPath(int i, float endAngleOfSector);
  // The outline of gauge i's whole track, or of its value sector to `angle`, as the path.
  void outsidePath(int i);
  void insidePath(float angle, int i);
  void drawValueIn(int i, float value, const PassObjects& pass);
  void drawValueText(int i, float value, Colour colour);
  void drawRingIn(int i, float angle, int zone, const PassObjects& pass);
  void drawStillTexts(int i, const PassObjects& pass);

  const GaugeLayout& layout_;
  GaugeLooks looks_;
  bool inOneDrawing_ = true;
  Canvas* hdc = nullptr;  // the attached canvas (historic name, kept: a device context)
  std::vector<std::int32_t> precisions;
  std::vector<std::u16string> labels;
  DrawingObject valueFont;
  DrawingObject labelFont;
  PassObjects passes_[kPasses];
  DrawingObject whiteBrush_;  // what a ring's steps are measured in
  DrawingObject whitePen_;
  std::map<Colour, DrawingObject> brushes_;  // every brush the chart made, by colour
  std::map<Colour, DrawingObject> pens_;
  DrawingObject savedPen;
  DrawingObject savedBrush;
  DrawingObject savedFont;
};
