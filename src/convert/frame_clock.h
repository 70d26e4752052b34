#pragma once
#include <cstdint>

#include "convert/frame_timing.h"

// Walks the frames of a video in time order and says which row's interval each falls in, and
// where in it. Frame k is shown from k / rate seconds; row i covers [i·interval, (i+1)·interval).
// Kept exactly in integers, so that 30 frames a second over rows 0.1 s apart give exactly
// three frames a row, and N rows make ceil(N · interval · rate) frames however long the video.
class FrameClock {
 public:
  explicit FrameClock(const FrameTiming& timing);

  // The row whose interval the current frame falls in, from 0.
  std::uint64_t row() const { return row_; }
  // Where in that interval: 0 at the row's own time, up to below 1 at the next row's.
  double phase() const { return double(remainder_) / double(perRow_); }
  // On to the next frame.
  void advance();

 private:
  // A frame's time in rows is frame · perFrame_ / perRow_; row_ and remainder_ hold the
  // current frame's as a whole number and a remainder below perRow_.
  std::uint64_t perFrame_;
  std::uint64_t perRow_;
  std::uint64_t row_ = 0;
  std::uint64_t remainder_ = 0;
};

// The frames a video of `rows` data rows has: ceil(rows · interval · rate), the last row shown
// for one row interval.
std::uint64_t framesOfRows(std::uint64_t rows, const FrameTiming& timing);
