#pragma once
#include <cairo.h>

#include "render/cairo/path_point.h"

// An arc's angles made safe to draw: degrees counter-clockwise as seen. The start is
// reduced to one turn and the sweep bounded to one turn either way; a sweep that is not a
// number sweeps nothing and an infinite one a full turn. `drawable` is false when the start
// is not a finite number, so there is no start point to go to.
struct ArcAngles {
  double start = 0;
  double sweep = 0;
  bool drawable = true;
};
ArcAngles boundedArc(float startDegrees, float sweepDegrees);

// The point at `degrees` counter-clockwise as seen on the circle: (x + r·cos a, y − r·sin a).
PathPoint pointOnCircle(double x, double y, double radius, double degrees);

// Appends a straight line from `from` to the arc's start, then the arc, to Cairo's path
// and returns the arc's end. `from` starts a new figure when Cairo's path has no current
// point. A negative radius records nothing and returns `from`.
PathPoint appendAngleArc(cairo_t* cr, PathPoint from, int x, int y, int radius,
                         const ArcAngles& arc);
