#pragma once
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

// Where the pixels of a ring's box lie around its centre, in whole degrees of sweep: what a
// sector's coverage is predicted by. A sector of sweep s (in the track's direction; negative
// against it) is predicted to cover a pixel as the whole ring does when the pixel's degree
// lies within the sweep, and not at all otherwise. What the drawing library does otherwise,
// along a sector's arcs and at its ends, is kept as corrections (ring_shapes.h).

inline constexpr int kTurn = 360;

// The whole degrees of a sweep, toward none: what the prediction goes by.
inline int wholeSweep(float sweep) { return static_cast<int>(sweep); }

// The degree of a pixel whose centre lies `turn` degrees from the track's start in the track's
// direction: the whole degrees of sweep from which a sector covers it, 1 to 360.
inline std::uint16_t forwardDegreeAt(double turn) {
  return std::uint16_t(std::floor(turn) + 1);
}
// Against the track's direction the pixel lies 360 − turn degrees away.
inline int backwardDegree(int forward) { return kTurn + 1 - forward; }

// A sector's predicted coverage of a pixel: inside its sweep the whole ring's, else none.
inline std::uint8_t predictedCoverage(std::uint8_t ring, std::uint16_t forward, int sweep) {
  const bool inside =
      sweep > 0 ? forward <= sweep : sweep < 0 && backwardDegree(forward) <= -sweep;
  return inside ? ring : 0;
}

// Pixels of a box (by index) ordered by their degree: those of degree t are of(t).
class DegreeOrder {
 public:
  // The pixels `taken` (by index) of a box whose pixels have the degrees `degree`.
  template <typename Taken>
  DegreeOrder(const std::vector<std::uint16_t>& degree, Taken taken);
  DegreeOrder() = default;

  std::span<const std::uint32_t> of(int t) const {
    return {pixels_.data() + from_[std::size_t(t)], pixels_.data() + from_[std::size_t(t) + 1]};
  }
  // Those of the degrees from `first` up to `last`.
  std::span<const std::uint32_t> between(int first, int last) const {
    if (first > last) return {};
    return {pixels_.data() + from_[std::size_t(first)],
            pixels_.data() + from_[std::size_t(last) + 1]};
  }

 private:
  std::vector<std::uint32_t> pixels_;
  std::vector<std::uint32_t> from_ = std::vector<std::uint32_t>(kTurn + 2, 0);
};

template <typename Taken>
DegreeOrder::DegreeOrder(const std::vector<std::uint16_t>& degree, Taken taken) {
  std::vector<std::uint32_t> count(kTurn + 2, 0);
  for (std::uint32_t at = 0; at < degree.size(); ++at)
    if (taken(at) && degree[at] <= kTurn) ++count[degree[at]];
  for (int t = 1; t <= kTurn + 1; ++t) from_[std::size_t(t)] = from_[std::size_t(t) - 1] + count[std::size_t(t) - 1];
  pixels_.assign(from_[kTurn + 1], 0);
  std::vector<std::uint32_t> next(from_.begin(), from_.end());
  for (std::uint32_t at = 0; at < degree.size(); ++at)
    if (taken(at) && degree[at] <= kTurn) pixels_[next[degree[at]]++] = at;
}

// Calls `each` with every degree whose pixels' centres lie between `from` and `to` degrees of
// turn (from ≤ to; either may lie below 0 or past a full turn), each degree once.
template <typename Each>
void forDegrees(double from, double to, Each each) {
  if (to - from >= kTurn - 1) {
    for (int t = 1; t <= kTurn; ++t) each(t);
    return;
  }
  for (int d = int(std::floor(from)) + 1; d <= int(std::floor(to)) + 1; ++d)
    each(((d - 1) % kTurn + kTurn) % kTurn + 1);
}
