#pragma once
#include <cstdint>
#include <memory>

// "clsAlpha" is the historic name of the alpha store, kept.
// The alpha store of a frame: one byte per pixel, taken from the blue byte of the mask pass
// and written into the alpha byte after the colour pass. Bound to the frame's pixel memory
// (width × height words, each the bytes blue, green, red, alpha), which it does not own.
// Allocates once; save and load are single linear passes.
class clsAlpha {
 public:
  // Throws std::bad_alloc when the store cannot be allocated.
  clsAlpha(std::uint32_t* pixels, int width, int height);
  clsAlpha(const clsAlpha&) = delete;
  clsAlpha& operator=(const clsAlpha&) = delete;

  // Copies byte 0 (blue) of every pixel into the store; the pixels are not changed.
  void save();
  // Writes the store into byte 3 (alpha) of every pixel; bytes 0 to 2 stay.
  void load();

 private:
  std::size_t pixelCount() const;

  std::unique_ptr<std::uint8_t[]> alphaBytes;
  int width;
  int height;
  std::uint32_t* pixels;
};
