#pragma once
#include <cairo.h>

#include <memory>
#include <string>

#include "render/cairo/angle_arc.h"
#include "render/cairo/cairo_ptr.h"
#include "render/cairo/drawing_objects.h"
#include "render/cairo/text_line.h"
#include "render/canvas.h"

// The Canvas on a Cairo image surface, text through Pango. Shapes and text are
// anti-aliased; rectangles are filled pixel-exact. The current position is kept here because
// Cairo forgets its current point with its path, while the canvas keeps it across paths; it
// starts at (0, 0). An arc outside beginPath..endPath only moves the current position, and
// fillPath and strokePath draw only a path that endPath has ended, as a device context does;
// both discard the path in any case.
class CairoCanvas final : public Canvas {
 public:
  // Draws on `surface`; the canvas's drawing context holds a reference to it. Null with a
  // reason when Cairo cannot make a drawing context for it.
  static std::unique_ptr<CairoCanvas> create(cairo_surface_t* surface, std::string* err);
  CairoCanvas(const CairoCanvas&) = delete;
  CairoCanvas& operator=(const CairoCanvas&) = delete;

  DrawingObject createSolidBrush(Colour colour) override;
  DrawingObject createPen(int width, Colour colour) override;
  DrawingObject createFont(int cellHeight, std::u16string_view face) override;
  DrawingObject select(DrawingObject object) override;
  void deleteObject(DrawingObject object) override;

  void setTransparentTextBackground() override {}  // text never paints a background here
  void setTextColour(Colour colour) override { textColour_ = colour; }

  void fillRect(const Rect& rect, DrawingObject brush) override;

  void beginPath() override;
  void angleArc(int x, int y, int radius, float startDegrees, float sweepDegrees) override;
  void closeFigure() override;
  void endPath() override;
  void fillPath() override;
  void strokePath() override;

  void drawText(std::u16string_view text, const Rect& box) override;

  // The context the canvas lays text out with, for measuring fonts.
  PangoContext* textContext() const { return text_.get(); }

 private:
  enum class PathState { None, Recording, Ended };
  class SurfaceAccess;
  class PendingPath;

  CairoCanvas(CairoContext cr, TextContext text);
  void setSource(Colour colour);
  void discardPath();

  CairoContext cr_;
  TextContext text_;
  DrawingObjects objects_;
  Colour textColour_ = 0;
  PathPoint position_;
  PathPoint figureStart_;
  PathState pathState_ = PathState::None;
};
