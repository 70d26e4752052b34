#pragma once
#include <cstdint>

// Frames per second as the ratio video files store: `num` / `den` (30000/1001 for NTSC
// footage). Both at least 1.
struct FrameRate {
  std::uint32_t num = 1;
  std::uint32_t den = 1;
  bool operator==(const FrameRate&) const = default;
};
