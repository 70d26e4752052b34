/*
 * Carries one byte per pixel from the mask pass over to the colour pass, both drawn in the same
 * pixel memory, so save must run before the colours are painted and load after.
 */
#include "render/clsAlpha.h"

#include <cassert>

clsAlpha::clsAlpha(std::uint32_t* pixels, int width, int height)
    : width(width), height(height), pixels(pixels) {
  assert(width >= 0 && height >= 0);
  // Left uninitialised: the bytes have no defined value until the first save.
  alphaBytes = std::make_unique_for_overwrite<std::uint8_t[]>(pixelCount());
}

std::size_t clsAlpha::pixelCount() const {
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

// Pixels are read as bytes, so byte 0 is the lowest address whatever the machine's endianness.
void clsAlpha::save() {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(pixels);
  const std::size_t n = pixelCount();
  for (std::size_t k = 0; k < n; ++k) alphaBytes[k] = bytes[4 * k];
}

void clsAlpha::load() {
  auto* bytes = reinterpret_cast<std::uint8_t*>(pixels);
  const std::size_t n = pixelCount();
  for (std::size_t k = 0; k < n; ++k) bytes[4 * k + 3] = alphaBytes[k];
}
