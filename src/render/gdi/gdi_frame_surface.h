#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "render/frame_surface.h"
#include "render/gdi/gdi_canvas.h"

// A frame that is a 32-bit DIB section selected into a memory device context: each pixel the
// bytes blue, green, red, alpha, rows bottom-up without gaps, exactly one frame of the video
// stream. GDI writes 0 into the fourth byte of what it draws; the alpha store puts the
// frame's alpha there afterwards.
class GdiFrameSurface final : public FrameSurface {
 public:
  // Null with the system's reason when the context or the bitmap cannot be made (no memory,
  // a size GDI refuses), or for a size that is not positive.
  static std::unique_ptr<GdiFrameSurface> create(int width, int height, std::string* err);
  // Puts the context's own bitmap back, then deletes the DIB section and the context.
  ~GdiFrameSurface() override;
  GdiFrameSurface(const GdiFrameSurface&) = delete;
  GdiFrameSurface& operator=(const GdiFrameSurface&) = delete;

  Canvas& canvas() override { return canvas_; }
  std::uint32_t* pixels() override { return pixels_; }
  const std::uint32_t* pixels() const override { return pixels_; }
  int width() const override { return width_; }
  int height() const override { return height_; }
  RowOrder rowOrder() const override { return RowOrder::BottomUp; }

 private:
  struct DcDeleter {
    void operator()(HDC dc) const { DeleteDC(dc); }
  };
  struct BitmapDeleter {
    void operator()(HBITMAP bitmap) const { DeleteObject(bitmap); }
  };
  using MemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter>;
  using Bitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, BitmapDeleter>;

  GdiFrameSurface(int width, int height, MemoryDc dc, Bitmap dib, HGDIOBJ original,
                  std::uint32_t* pixels);

  // Declared in the order they come into being, so that they go in reverse: the bitmap is
  // deleted before the context it was selected into.
  int width_;
  int height_;
  MemoryDc dc_;
  Bitmap dib_;
  HGDIOBJ original_;  // the context's own bitmap, put back before the DIB section goes
  std::uint32_t* pixels_;
  GdiCanvas canvas_;
};
