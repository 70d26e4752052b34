#pragma once
#include <windows.h>

#include "render/canvas.h"

// The Canvas on a GDI memory device context: each operation is the GDI call of its name, and
// a DrawingObject's id is the object's HGDIOBJ. Shapes are not anti-aliased; text is
// grey-scale anti-aliased. After each drawing call GDI's batch is flushed, so that what was
// drawn is in the bitmap's memory when the call returns.
//
// One call differs: AngleArc with sweep 0 records only the line to the arc's start, as
// Windows does, also where the GDI at hand (Wine's) would record a whole circle.
class GdiCanvas final : public Canvas {
 public:
  // Draws through `dc`, which the caller owns and which outlives the canvas.
  explicit GdiCanvas(HDC dc) : dc_(dc) {}
  GdiCanvas(const GdiCanvas&) = delete;
  GdiCanvas& operator=(const GdiCanvas&) = delete;

  DrawingObject createSolidBrush(Colour colour) override;
  DrawingObject createPen(int width, Colour colour) override;
  DrawingObject createFont(int cellHeight, std::u16string_view face) override;
  DrawingObject select(DrawingObject object) override;
  void deleteObject(DrawingObject object) override;

  void setTransparentTextBackground() override;
  void setTextColour(Colour colour) override;

  void fillRect(const Rect& rect, DrawingObject brush) override;

  void beginPath() override;
  void angleArc(int x, int y, int radius, float startDegrees, float sweepDegrees) override;
  void closeFigure() override;
  void endPath() override;
  void fillPath() override;
  void strokePath() override;

  void drawText(std::u16string_view text, const Rect& box) override;

 private:
  HDC dc_;
};
