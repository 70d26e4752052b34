#pragma once
#include <bit>
#include <cstdint>
#include <vector>

// Values compared bit for bit, so that NaN equals NaN and -0 differs from 0.
inline std::vector<std::uint32_t> bitsOf(const std::vector<float>& values) {
  std::vector<std::uint32_t> bits;
  for (float v : values) bits.push_back(std::bit_cast<std::uint32_t>(v));
  return bits;
}
