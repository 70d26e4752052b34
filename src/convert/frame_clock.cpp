#include "convert/frame_clock.h"

#include <algorithm>
#include <numeric>

// A frame lasts den / num seconds, a row rowNum / rowDen: in rows, a frame is
// (den · rowDen) / (num · rowNum), reduced.
FrameClock::FrameClock(const FrameTiming& timing)
    : perFrame_(std::uint64_t(timing.rate.den) * timing.row.den),
      perRow_(std::uint64_t(timing.rate.num) * timing.row.num) {
  perFrame_ = std::max<std::uint64_t>(perFrame_, 1);  // never a division by zero
  perRow_ = std::max<std::uint64_t>(perRow_, 1);
  const std::uint64_t common = std::gcd(perFrame_, perRow_);
  perFrame_ /= common;
  perRow_ /= common;
}

void FrameClock::advance() {
  remainder_ += perFrame_;
  row_ += remainder_ / perRow_;
  remainder_ %= perRow_;
}
