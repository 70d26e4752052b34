#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "render/canvas.h"
#include "base/row_order.h"

// One frame of 32-bit pixels and the canvas that draws into it. Pixel memory is
// width × height words without gaps between rows, each pixel the bytes blue, green, red,
// alpha in that order (colours premultiplied by alpha once the frame is complete).
class FrameSurface {
 public:
  virtual ~FrameSurface() = default;

  virtual Canvas& canvas() = 0;
  virtual std::uint32_t* pixels() = 0;
  virtual const std::uint32_t* pixels() const = 0;
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual RowOrder rowOrder() const = 0;
};

// Made by the platform's drawing backend, chosen at build time. Returns null and a reason when
// the surface cannot be made (no memory, a size the drawing library refuses).
std::unique_ptr<FrameSurface> createFrameSurface(int width, int height, std::string* err);

// Writes the frame as a PNG with its alpha. Returns false and a reason on failure.
bool writePng(const FrameSurface& frame, const std::filesystem::path& path, std::string* err);
