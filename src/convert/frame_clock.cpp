#include "convert/frame_clock.h"

#include <algorithm>
#include <cstdint>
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

std::uint64_t framesOfRows(std::uint64_t rows, const FrameTiming& timing) {
  // rows · (row.num / row.den) · (rate.num / rate.den), rounded up; the bounds on the terms
  // keep the product within 128 bits.
  __extension__ typedef unsigned __int128 Wide;
  const Wide num = Wide(rows) * timing.row.num * timing.rate.num;
  const Wide den = std::max<Wide>(Wide(timing.row.den) * timing.rate.den, 1);
  const Wide frames = (num + den - 1) / den;
  return frames > UINT64_MAX ? UINT64_MAX : std::uint64_t(frames);
}
