#include "render/merge_passes.h"

#include <cstring>

namespace {

using Words = std::uint32_t __attribute__((vector_size(32)));

// `count` words of `in` into `out`, each through `one`; on little-endian machines eight at a
// time through `eight`, the same formula in the compiler's vector type (GCC and Clang), changed
// in place (a vector passed by value would be passed unlike other builds' code without AVX).
template <typename Eight, typename One>
void mapWords(const std::uint32_t* in, std::size_t count, std::uint32_t* out, Eight eight,
              One one) {
  std::size_t k = 0;
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::size_t kBlock = sizeof(Words) / sizeof(std::uint32_t);
    for (; k + kBlock <= count; k += kBlock) {
      Words words;
      std::memcpy(&words, in + k, sizeof words);
      eight(words);
      std::memcpy(out + k, &words, sizeof words);
    }
  }
  for (; k < count; ++k) out[k] = one(in[k]);
}

}  // namespace

void mergePasses(const std::uint32_t* drawn, std::size_t count, std::uint32_t* out) {
  mapWords(
      drawn, count, out,
      [](Words& p) { p = (p << 24) | (p & 0x00FFFF00) | ((p >> 16) & 0xFF); },
      [](std::uint32_t p) { return mergedPixel(p); });
}

void drawnPixels(const std::uint32_t* merged, std::size_t count, std::uint32_t fourth,
                 std::uint32_t* out) {
  mapWords(
      merged, count, out, [fourth](Words& m) { m = (m >> 24) | (m & 0x00FFFF00) | fourth; },
      [fourth](std::uint32_t m) { return drawnPixel(m, fourth); });
}

bool sameAsDrawn(const std::uint32_t* drawn, const std::uint32_t* merged, std::uint32_t fourth) {
  std::uint32_t differ = 0;
  for (int k = 0; k < 8; ++k) differ |= drawn[k] ^ drawnPixel(merged[k], fourth);
  return differ == 0;
}
