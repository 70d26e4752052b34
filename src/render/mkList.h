#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "render/canvas.h"
#include "render/colour.h"
#include "render/rect.h"

// "mkList" is the historic name of the gauge chart, kept.
// The gauge chart: one circular gauge per column of the chart data file, side by side. Keeps
// the header lists and the fixed layout, owns its drawing objects, and draws one frame of the
// chart per call in either the mask pass or the colour pass.
//
// Angles are degrees counter-clockwise as seen from the positive x axis: 270 is straight below
// a gauge's centre, 60 is 30 degrees right of straight up. Every track runs clockwise from 270
// to 60; lengths are pixels.
class mkList {
 public:
  // The header rows 2, 3, 4 and 1, in that order. The number of gauges is the number of
  // minimums; the other lists may be longer or shorter.
  mkList(std::vector<std::int32_t> minValues, std::vector<std::int32_t> maxValues,
         std::vector<std::int32_t> precisions, std::vector<std::u16string> labels);
  // Puts back what the canvas held before afterHDC and deletes the chart's objects.
  ~mkList();
  mkList(const mkList&) = delete;
  mkList& operator=(const mkList&) = delete;

  // Attaches the frame surface's canvas, which must outlive the chart. Once only. (Historic
  // name, kept: the device context, "HDC", comes after the chart is made.)
  void afterHDC(Canvas& hdc);
  // The frame's width and height in pixels (historic names, kept).
  int getX() const { return imageWidth; }
  int getY() const { return imageHeight; }

  // Paints the whole frame for one data record: in the mask pass every region's blue level is
  // its opacity; in the colour pass the regions have their visible colours. Draws the first
  // values.size() gauges; a gauge without a minimum or maximum is left out.
  void draw(std::vector<float> values, bool maskPass);

  // The one-pass drawing of the same frame: blue carries the mask pass's levels, red and green
  // the colour pass's (every colour of the colour pass is grey, so its blue equals its red).
  // Drawing calls work on each colour channel alone, so one drawing gives both passes.
  // drawStill paints what no record changes: the background and every gauge's label. The
  // labels touch no pixel that anything else draws, so drawMoving, over a copy of that,
  // paints the rest of a record's frame in the order draw paints it.
  void drawStill();
  void drawMoving(const std::vector<float>& values);

  // The pieces of drawMoving, for drawing a record's frame in parts. The gauges a record of
  // `valueCount` values draws: those with a range, up to the first that has none.
  std::size_t drawnGauges(std::size_t valueCount) const;
  int gaugeCount() const { return count; }
  int angleOf(int i, float value) const;
  std::u16string valueTextOf(int i, float value) const;
  // Track, value sector to `angle` and outline of gauge i, in both passes at once.
  void drawRing(int i, int angle);
  void drawValueText(int i, const std::u16string& text);

  // The objects drawRing draws with, for drawing its steps one at a time.
  struct RingObjects {
    DrawingObject back;   // the background's brush
    DrawingObject track;  // the track's brush
    DrawingObject value;  // the value sector's brush
    DrawingObject pen;    // the outline's pen
  };
  RingObjects ringObjects() const;
  // Every pixel gauge i's ring can touch, at any angle: its circle and the outline's width.
  Rect ringBox(int i) const;
  // How far the sector of `angle` sweeps from the start, in degrees, positive in the track's
  // direction.
  int sweepOf(int angle) const;
  // The angle whose sector sweeps `sweep` degrees, positive in the track's direction.
  int angleAtSweep(int sweep) const;
  // The direction from gauge i's centre to the point (x, y), in degrees from the track's
  // start, in the track's direction: 0 up to 360.
  double turnTo(int i, double x, double y) const;
  // Leaves the outline of gauge i's whole track as the canvas's path.
  void outsidePath(int i);
  // Leaves the outline of gauge i's value sector, from the track's start to `angle`.
  void insidePath(int angle, int i);

  Rect valueBox(int i) const;
  Rect labelBox(int i) const;

 private:
  // The brushes and pen of one pass: the mask pass, the colour pass or both at once.
  struct PassObjects {
    DrawingObject back;
    DrawingObject track;
    DrawingObject valueBrush;
    DrawingObject valuePen;
  };

  void createObjects();
  void ringSectorPath(int i, int endAngleOfSector);
  void drawRingAndValue(int i, float value, const PassObjects& pass);
  void drawRingIn(int i, int angle, const PassObjects& pass);
  // In the text colour the caller set.
  void drawLabel(int i);

  std::int32_t valueAlpha;   // mask level of value sector and outline (low 8 bits used)
  std::int32_t trackAlpha;   // mask level of the unfilled track
  Colour foreColor;          // sector, outline and text in the colour pass; text in both
  Canvas* hdc = nullptr;     // the attached canvas (historic name, kept: a device context)
  int startAngle;
  int endAngle;
  int count = 0;
  std::vector<std::int32_t> minValues;
  std::vector<std::int32_t> maxValues;
  std::vector<std::int32_t> precisions;
  std::vector<std::u16string> labels;
  int direction;     // above 0 counter-clockwise, else clockwise (as seen)
  int radius;        // outer radius of every track
  int thickness;     // width of the ring
  int pitch;         // distance between neighbouring centres
  int centerX;       // centre of gauge 0
  int centerY;       // centre of every gauge
  int imageWidth;
  int imageHeight;
  int valueBoxWidth;
  int valueFontHeight;   // cell height of the value font and height of its box
  int labelBoxWidth;
  int labelFontHeight;   // cell height of the label font and height of its box
  int textOffsetY;       // vertical shift of both text boxes, negative is upwards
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
  PassObjects maskPass_;
  PassObjects colourPass_;
  PassObjects bothPasses_;
  DrawingObject savedPen;
  DrawingObject savedBrush;
  DrawingObject savedFont;
};
