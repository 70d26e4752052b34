#pragma once

// A point on the frame in pixels, x rightwards, y downwards, not rounded.
struct PathPoint {
  double x = 0;
  double y = 0;
};
