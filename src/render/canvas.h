#pragma once
#include <cstdint>
#include <string_view>

#include "render/colour.h"
#include "render/rect.h"

// A drawing object owned by a canvas: a pen, a brush or a font. The id is the backend's
// handle; id 0 means "none".
enum class ObjectKind : std::uint8_t { Pen, Brush, Font };

struct DrawingObject {
  ObjectKind kind = ObjectKind::Pen;
  std::uintptr_t id = 0;
  bool operator==(const DrawingObject&) const = default;
};

// The drawing operations the gauge chart needs, on one frame surface. Each operation maps to
// one call of a device-context style drawing API (GDI on Windows); the Cairo backend gives the
// same effects. Coordinates are pixels, x rightwards, y downwards, origin at the top-left pixel.
// What is drawn is in the surface's pixels when the call returns. Drawing calls cannot fail.
class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual DrawingObject createSolidBrush(Colour colour) = 0;
  // A solid pen `width` pixels wide, centred on the stroked outline.
  virtual DrawingObject createPen(int width, Colour colour) = 0;
  // A normal-weight font of the named face (or its nearest stand-in) whose cell, ascent plus
  // descent, is `cellHeight` pixels.
  virtual DrawingObject createFont(int cellHeight, std::u16string_view face) = 0;
  // Makes the object current for its kind and returns the object of that kind it replaces.
  // A fresh canvas holds stock objects of each kind, which are never deleted.
  virtual DrawingObject select(DrawingObject object) = 0;
  // Releases an object that is not currently selected.
  virtual void deleteObject(DrawingObject object) = 0;

  // Text leaves the pixels around its glyphs untouched.
  virtual void setTransparentTextBackground() = 0;
  virtual void setTextColour(Colour colour) = 0;

  virtual void fillRect(const Rect& rect, DrawingObject brush) = 0;

  // Path recording. beginPath discards any earlier path.
  virtual void beginPath() = 0;
  // Records a straight line from the current position to the arc's start, then the arc.
  // Angles are degrees counter-clockwise as seen, from the positive x axis: the point at angle
  // a is (x + r·cos a, y − r·sin a). A negative sweep runs clockwise; sweep 0 records only
  // the line. The current position ends at the arc's end, also across paths.
  virtual void angleArc(int x, int y, int radius, float startDegrees, float sweepDegrees) = 0;
  // A line from the current position back to the figure's first point.
  virtual void closeFigure() = 0;
  virtual void endPath() = 0;
  // Closes open figures and fills the inside with the current brush by the alternate
  // (even-odd) rule, without outline; discards the path.
  virtual void fillPath() = 0;
  // Draws the path with the current pen; discards the path.
  virtual void strokePath() = 0;

  // One line of text in the current font and text colour, centred both ways in the box (the
  // line's cell, not its ink) and clipped to it. Line breaks do not break the line. A single
  // '&' is not drawn and underlines the next character; "&&" draws one '&'.
  virtual void drawText(std::u16string_view text, const Rect& box) = 0;
};
