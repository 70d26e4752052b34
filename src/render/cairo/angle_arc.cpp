/*
 * Turns a start and sweep in degrees into a line and an arc on a Cairo path. The angles are
 * bounded first, then both ends of the arc come from one circle formula, and the end is handed
 * back as the next position.
 */
#include "render/cairo/angle_arc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

ArcAngles boundedArc(float startDegrees, float sweepDegrees) {
  ArcAngles arc;
  if (!std::isfinite(startDegrees)) {
    arc.drawable = false;
    return arc;
  }
  arc.start = std::fmod(double(startDegrees), 360.0);
  // NaN would pass through the clamp, so it leaves the default sweep of 0.
  if (!std::isnan(sweepDegrees)) arc.sweep = std::clamp(double(sweepDegrees), -360.0, 360.0);
  return arc;
}

PathPoint pointOnCircle(double x, double y, double radius, double degrees) {
  return {x + radius * std::cos(radians(degrees)), y - radius * std::sin(radians(degrees))};
}

PathPoint appendAngleArc(cairo_t* cr, PathPoint from, int x, int y, int radius,
                         const ArcAngles& arc) {
  if (!arc.drawable || radius < 0) return from;
  // With a current point already set, the line starts there and `from` is not used.
  if (!cairo_has_current_point(cr)) cairo_move_to(cr, from.x, from.y);
  const PathPoint start = pointOnCircle(x, y, radius, arc.start);
  cairo_line_to(cr, start.x, start.y);
  if (arc.sweep == 0 || radius == 0) return start;
  // Cairo's angles grow clockwise as seen (its y axis points down), so ours are negated:
  // a counter-clockwise sweep is Cairo's negative arc.
  const double a0 = -radians(arc.start);
  const double a1 = -radians(arc.start + arc.sweep);
  // Start 270, sweep -105 gives -270 to -165 degrees, which increases, so cairo_arc needs no added
  // turn.
  if (arc.sweep > 0)
    cairo_arc_negative(cr, x, y, radius, a0, a1);
  else
    cairo_arc(cr, x, y, radius, a0, a1);
  return pointOnCircle(x, y, radius, arc.start + arc.sweep);
}
