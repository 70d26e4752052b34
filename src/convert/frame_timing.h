#pragma once
#include <cstdint>

#include "video/frame_rate.h"

// The time from one data row to the next, in seconds: `num` / `den` (0.1 s is 1/10). Both at
// least 1.
struct RowInterval {
  std::uint64_t num = 1;
  std::uint64_t den = 1;
};

// What a gauge shows between two rows: the earlier row's value, or the value on the straight
// line from it to the next row's.
enum class Interpolation { Hold, Linear };

// How data rows become frames: frames at `rate`, the rows `row` apart, values between rows as
// `interpolation` says. The default is one frame per row at one frame per second.
// Bounds the command line keeps (so that the frame clock's sums fit in 64 bits): the rate's
// terms at most 1,000,000, the row interval at most 86,400 s in whole microseconds.
struct FrameTiming {
  FrameRate rate;
  RowInterval row;
  Interpolation interpolation = Interpolation::Hold;
};
