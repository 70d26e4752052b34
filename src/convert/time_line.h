#pragma once
#include <cstdint>

#include "input/time_column.h"

// Where the frames of a video with a time column lie on the rows' clock. Moments are
// microseconds on the column's clock (see onColumnClock).
struct TimeLine {
  TimeColumn column;
  std::int64_t start = 0;   // the first frame's moment
  std::uint64_t frames = 0;
  std::int64_t offset = 0;  // the data shows this much later in the video (earlier when < 0)
  std::int64_t gap = 10'000'000;  // a longer hole between two rows is held, not glided across
  // Without a time column (its number 0): the rows stand this far apart from 0.
  std::int64_t rowInterval = 1'000'000;
};
