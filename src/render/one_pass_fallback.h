#pragma once
#include <cstdint>
#include <string>

// Why a frame that draws incrementally draws in one pass instead, and from which frame on
// (0: from the first). The one-pass drawing is as exact, only slower.
struct OnePassFallback {
  std::uint64_t fromFrame = 0;
  std::string why;

  bool operator==(const OnePassFallback&) const = default;
};
