#include "render/merge_passes.h"

#include <cstring>

void mergePasses(const std::uint32_t* drawn, std::size_t count, std::uint32_t* out) {
  if constexpr (std::endian::native == std::endian::little) {
    // Eight pixels at a time in the compiler's vector type (GCC and Clang).
    using Words = std::uint32_t __attribute__((vector_size(32)));
    constexpr std::size_t kBlock = sizeof(Words) / sizeof(std::uint32_t);
    std::size_t k = 0;
    for (; k + kBlock <= count; k += kBlock) {
      Words p;
      std::memcpy(&p, drawn + k, sizeof p);
      const Words m = (p << 24) | (p & 0x00FFFF00) | ((p >> 16) & 0xFF);
      std::memcpy(out + k, &m, sizeof m);
    }
    for (; k < count; ++k) out[k] = mergedPixel(drawn[k]);
  } else {
    for (std::size_t k = 0; k < count; ++k) out[k] = mergedPixel(drawn[k]);
  }
}

void drawnPixels(const std::uint32_t* merged, std::size_t count, std::uint32_t fourth,
                 std::uint32_t* out) {
  if constexpr (std::endian::native == std::endian::little) {
    using Words = std::uint32_t __attribute__((vector_size(32)));
    constexpr std::size_t kBlock = sizeof(Words) / sizeof(std::uint32_t);
    std::size_t k = 0;
    for (; k + kBlock <= count; k += kBlock) {
      Words m;
      std::memcpy(&m, merged + k, sizeof m);
      const Words d = (m >> 24) | (m & 0x00FFFF00) | fourth;
      std::memcpy(out + k, &d, sizeof d);
    }
    for (; k < count; ++k) out[k] = drawnPixel(merged[k], fourth);
  } else {
    for (std::size_t k = 0; k < count; ++k) out[k] = drawnPixel(merged[k], fourth);
  }
}

bool sameAsDrawn(const std::uint32_t* drawn, const std::uint32_t* merged, std::uint32_t fourth) {
  std::uint32_t differ = 0;
  for (int k = 0; k < 8; ++k) differ |= drawn[k] ^ drawnPixel(merged[k], fourth);
  return differ == 0;
}
