#pragma once
#include <cstdint>

#include "video/frame_rate.h"

// The moments of a video's frames on the rows' clock, kept exact: frame k is shown at
// origin + k · den / num seconds, which at 30000/1001 frames a second is no whole number of
// microseconds. Moments are microseconds.
class MomentClock {
 public:
  MomentClock(std::int64_t origin, FrameRate rate) : origin_(origin), rate_(rate) {}

  // Whether frame `frame` is shown at or after `moment`.
  bool reached(std::uint64_t frame, std::int64_t moment) const;
  // How far frame `frame` lies from `from` to `to` (from < to): 0 at `from`, 1 at `to`.
  double phase(std::uint64_t frame, std::int64_t from, std::int64_t to) const;

 private:
  std::int64_t origin_;
  FrameRate rate_;
};
