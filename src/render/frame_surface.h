#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/row_order.h"
#include "render/canvas.h"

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

// Makes a frame surface of width × height pixels, or returns null and sets `err` to the
// reason (no memory, a size the drawing library refuses). The run is handed one, so that the
// drawing backend is the front-end's choice and tests can hand in their own.
using FrameSurfaceFactory =
    std::function<std::unique_ptr<FrameSurface>(int width, int height, std::string* err)>;
