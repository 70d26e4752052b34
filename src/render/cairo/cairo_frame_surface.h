#pragma once
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>

#include "render/cairo/cairo_canvas.h"
#include "render/cairo/cairo_ptr.h"
#include "render/frame_surface.h"

// A frame whose pixel memory, allocated here without gaps between rows, is also a Cairo
// ARGB32 image surface: on a little-endian machine each pixel is the bytes blue, green, red,
// alpha, colours premultiplied by alpha, rows top-down.
class CairoFrameSurface final : public FrameSurface {
 public:
  // Null with a reason for a size Cairo refuses (above 32767 pixels either way), a size
  // that is not positive, or memory that cannot be had.
  static std::unique_ptr<CairoFrameSurface> create(int width, int height, std::string* err);
  CairoFrameSurface(const CairoFrameSurface&) = delete;
  CairoFrameSurface& operator=(const CairoFrameSurface&) = delete;

  Canvas& canvas() override { return *canvas_; }
  std::uint32_t* pixels() override { return pixels_.get(); }
  const std::uint32_t* pixels() const override { return pixels_.get(); }
  int width() const override { return width_; }
  int height() const override { return height_; }
  RowOrder rowOrder() const override { return RowOrder::TopDown; }

 private:
  CairoFrameSurface(int width, int height, std::unique_ptr<std::uint32_t[]> pixels,
                    CairoSurface surface);

  // Declared in the order they come into being, so that they go in reverse: the canvas draws
  // on the surface, and the surface on the pixels.
  int width_;
  int height_;
  std::unique_ptr<std::uint32_t[]> pixels_;
  CairoSurface surface_;
  std::unique_ptr<CairoCanvas> canvas_;
};
