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
// The gauge chart's painter: keeps the header lists, owns its drawing objects and draws the
// chart laid out by its GaugeLayout, one frame per call, in the mask pass, the colour pass or
// both at once.
class mkList {
 public:
  // The header rows 2, 3, 4 and 1, in that order. The number of gauges is the number of
  // minimums; the other lists may be longer or shorter.
  mkList(std::vector<std::int32_t> minValues, std::vector<std::int32_t> maxValues,
         std::vector<std::int32_t> precisions, std::vector<std::u16string> labels,
         const FrameStyle& style = {});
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
  const GaugeLayout& layout() const { return layout_; }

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

  // What a ring cache measures with, in both passes at once. The colours of the background,
  // the track and the value, each filling `box`:
  enum class Paint { Background, Track, Value };
  void fill(const Rect& box, Paint paint);
  // One step of gauge i's ring alone in the value's colour: the whole track filled, the
  // value sector to `angle` filled, or the track's outline stroked with the outline's pen.
  enum class RingStep { Track, Sector, Outline };
  void drawRingStep(int i, RingStep step, float angle);
  // Track, value sector to `angle` and outline of gauge i, as drawMoving draws them.
  void drawRing(int i, float angle);

 private:
  // The brushes and pen of one pass: the mask pass, the colour pass or both at once.
  struct PassObjects {
    DrawingObject back;
    DrawingObject track;
    DrawingObject valueBrush;
    DrawingObject valuePen;
    DrawingObject backdrop;  // none without a backdrop
  };

  void createObjects();
  void drawBackdrop(int i, const PassObjects& pass);
  void ringSectorPath(int i, float endAngleOfSector);
  // The outline of gauge i's whole track, or of its value sector to `angle`, as the path.
  void outsidePath(int i);
  void insidePath(float angle, int i);
  void drawRingAndValue(int i, float value, const PassObjects& pass);
  void drawRingIn(int i, float angle, const PassObjects& pass);
  // In the text colour the caller set.
  void drawLabel(int i);

  GaugeLayout layout_;

  std::int32_t valueAlpha;   // mask level of value sector and outline (low 8 bits used)
  std::int32_t trackAlpha;   // mask level of the unfilled track
  Colour foreColor;          // sector, outline and text in the colour pass; text in both
  Canvas* hdc = nullptr;     // the attached canvas (historic name, kept: a device context)
  std::vector<std::int32_t> precisions;
  std::vector<std::u16string> labels;
  DrawingObject valueFont;
  DrawingObject labelFont;
  DrawingObject backBrush;
  DrawingObject maskBackBrush;
  DrawingObject foreBrush;
  DrawingObject valueMaskBrush;
  DrawingObject trackMaskBrush;
  DrawingObject forePen;
  DrawingObject valueMaskPen;
  DrawingObject bothTrackBrush;
  DrawingObject bothValueBrush;
  DrawingObject bothValuePen;
  DrawingObject backdropMaskBrush;
  DrawingObject bothBackdropBrush;
  PassObjects maskPass_;
  PassObjects colourPass_;
  PassObjects bothPasses_;
  DrawingObject savedPen;
  DrawingObject savedBrush;
  DrawingObject savedFont;
};
