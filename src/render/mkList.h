#pragma once
#include <cstdint>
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
  // The layout, which outlives the chart, and the header rows 4 and 1. Either list may be
  // shorter or longer than the layout's gauges.
  mkList(const GaugeLayout& layout, std::vector<std::int32_t> precisions,
         std::vector<std::u16string> labels, const GaugeColours& colours = {});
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
  // its opacity; in the colour pass the regions have their visible colours. Draws the first
  // values.size() gauges; a gauge without a minimum or maximum is left out.
  void draw(std::vector<float> values, bool maskPass);

  // The one-pass drawing of the same frame: blue carries the mask pass's levels, red and green
  // the colour pass's (every colour of the colour pass is grey, so its blue equals its red).
  // Drawing calls work on each colour channel alone, so one drawing gives both passes.
  // drawStill paints what no record changes: the background and every gauge's label, over its
  // backdrop when there is one. They touch no pixel that an earlier gauge draws, so
  // drawMoving, over a copy of that, paints the rest of a record's frame as draw paints it.
  void drawStill();
  void drawMoving(const std::vector<float>& values);
  // Gauge i's value text for `value`, in both passes at once.
  void drawValue(int i, float value);

  // What a ring cache measures with. A box filled with a colour of the drawing of both
  // passes at once, or with full white (the coverage of a step drawn alone is its level):
  enum class Shade { Background, Track, Sector, Outline, White };
  void fill(const Rect& box, Shade shade);
  // One step of gauge i's ring alone in full white: the whole track filled, the value sector
  // to `angle` filled, or the track's outline stroked with the outline's pen width.
  enum class RingStep { Track, Sector, Outline };
  void drawRingStep(int i, RingStep step, float angle);
  // Track, value sector to `angle` and outline of gauge i, as drawMoving draws them.
  void drawRing(int i, float angle);

 private:
  // The brushes and pen of one pass (the mask pass, the colour pass or both at once) and the
  // colour its texts are drawn in.
  struct PassObjects {
    DrawingObject back;
    DrawingObject track;
    DrawingObject sector;
    DrawingObject outline;   // a pen
    DrawingObject backdrop;  // none without a backdrop
    Colour text = 0;
  };

  DrawingObject brush(Colour colour);
  DrawingObject pen(Colour colour);
  void createObjects();
  void drawBackdrop(int i, const PassObjects& pass);
  void ringSectorPath(int i, float endAngleOfSector);
  // The outline of gauge i's whole track, or of its value sector to `angle`, as the path.
  void outsidePath(int i);
  void insidePath(float angle, int i);
  void drawValueIn(int i, float value, const PassObjects& pass);
  void drawRingIn(int i, float angle, const PassObjects& pass);
  // In the text colour the caller set.
  void drawLabel(int i);

  const GaugeLayout& layout_;
  GaugeColours colours_;
  Canvas* hdc = nullptr;  // the attached canvas (historic name, kept: a device context)
  std::vector<std::int32_t> precisions;
  std::vector<std::u16string> labels;
  DrawingObject valueFont;
  DrawingObject labelFont;
  PassObjects maskPass_;
  PassObjects colourPass_;
  PassObjects bothPasses_;
  DrawingObject bothOutlineBrush_;  // the outline's colour, to fill with
  DrawingObject whiteBrush_;        // what a ring's steps are measured in
  DrawingObject whitePen_;
  std::vector<DrawingObject> owned_;  // every object the chart made, to delete at the end
  DrawingObject savedPen;
  DrawingObject savedBrush;
  DrawingObject savedFont;
};
