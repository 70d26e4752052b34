#pragma once
#include <cstdint>

// An opaque colour blended over a pixel at a coverage from 0 (none) to 255 (whole), as the
// drawing library blends an anti-aliased shape of one colour: each byte becomes
// colour·c/255 + under·(255−c)/255, each product rounded as below and the sum at most 255.
// It is the library's arithmetic, so whoever relies on it checks it against the library's
// own drawing first (RingShapes does).
inline std::uint32_t blendOpaque(std::uint32_t colour, std::uint8_t coverage,
                                 std::uint32_t under) {
  if (coverage == 0) return under;
  if (coverage == 255) return colour;
  // Two bytes at a time, each in a 16-bit lane: bytes 0 and 2, then bytes 1 and 3.
  constexpr std::uint32_t kLanes = 0x00FF00FF;
  const auto times = [](std::uint32_t lanes, std::uint32_t c) {
    const std::uint32_t t = lanes * c + 0x007F007F;
    return ((t + ((t >> 8) & kLanes)) >> 8) & kLanes;
  };
  const auto plus = [](std::uint32_t a, std::uint32_t b) {
    std::uint32_t t = a + b;
    t |= 0x01000100 - ((t >> 8) & kLanes);  // a lane past 255 becomes 255
    return t & kLanes;
  };
  const std::uint32_t rest = 255u - coverage;
  return plus(times(colour & kLanes, coverage), times(under & kLanes, rest)) |
         plus(times((colour >> 8) & kLanes, coverage), times((under >> 8) & kLanes, rest)) << 8;
}
