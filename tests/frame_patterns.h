/*
 * Makes repeatable BGRA test frames by formula, describes them as FrameBytes and turns their rows
 * upside down.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "video/frame_bytes.h"

// Small BGRA pictures that differ from frame to frame and from row to row, alpha included.
inline std::vector<std::uint8_t> patternFrame(int width, int height, int number) {
  std::vector<std::uint8_t> pixels(std::size_t(4) * width * height);
  // The sum wraps at 256. For width 2 and number 1, byte 5 is 35 + 0 + 31 + 64 = 130.
  for (std::size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = std::uint8_t(i * 7 + i / (4 * std::size_t(width)) * 13 + number * 31 + i % 4 * 64);
  return pixels;
}

// Built on the vector's own data pointer, so keep `pixels` alive and unresized while the result is
// in use.
inline FrameBytes frameOf(const std::vector<std::uint8_t>& pixels, int width, int height,
                          RowOrder order) {
  return FrameBytes{pixels.data(), std::size_t(4) * width, height, order};
}

inline std::vector<std::uint8_t> reversedRows(const std::vector<std::uint8_t>& pixels, int width,
                                              int height) {
  const std::size_t row = std::size_t(4) * width;
  std::vector<std::uint8_t> out;
  for (int r = height - 1; r >= 0; --r)
    out.insert(out.end(), pixels.begin() + r * row, pixels.begin() + (r + 1) * row);
  return out;
}
