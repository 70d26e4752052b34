#include "render/cairo/cairo_frame_surface.h"

#include "render/platform_frame_surface.h"

#include <limits>
#include <new>

namespace {

// Cairo makes no image surface wider or higher than this.
constexpr int kMaxSide = 32767;

std::string sizeText(int width, int height) {
  return std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

// The pixel memory of a frame, zeroed (transparent black); null when it cannot be had.
std::unique_ptr<std::uint32_t[]> framePixels(int width, int height) {
  const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (count > std::numeric_limits<std::size_t>::max() / sizeof(std::uint32_t)) return nullptr;
  return std::unique_ptr<std::uint32_t[]>(new (std::nothrow) std::uint32_t[count]());
}

bool fail(std::string* err, std::string reason) {
  *err = std::move(reason);
  return false;
}

bool checkSize(int width, int height, std::string* err) {
  if (width <= 0 || height <= 0)
    return fail(err, "a frame of " + sizeText(width, height) + " has no pixels");
  // Asked before the pixels are allocated: a header of thousands of columns would otherwise
  // take gigabytes, only for Cairo to refuse them.
  if (width > kMaxSide || height > kMaxSide)
    return fail(err, "the drawing library takes frames of at most " + std::to_string(kMaxSide) +
                         " pixels a side, not " + sizeText(width, height));
  // The frame's rows follow each other without gaps, so Cairo's row stride must be exactly
  // one 32-bit word per pixel.
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
  if (stride != 4 * width)
    return fail(err, "the drawing library cannot lay out rows of " + std::to_string(width) +
                         " pixels without gaps");
  return true;
}

}  // namespace

std::unique_ptr<CairoFrameSurface> CairoFrameSurface::create(int width, int height,
                                                             std::string* err) {
  if (!checkSize(width, height, err)) return nullptr;
  std::unique_ptr<std::uint32_t[]> pixels = framePixels(width, height);
  if (!pixels) {
    fail(err, "no memory for a frame of " + sizeText(width, height));
    return nullptr;
  }
  CairoSurface surface(
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.get()),
                                          CAIRO_FORMAT_ARGB32, width, height, 4 * width));
  if (const cairo_status_t status = cairo_surface_status(surface.get());
      status != CAIRO_STATUS_SUCCESS) {
    fail(err, "the drawing library refuses a frame of " + sizeText(width, height) + ": " +
                  cairo_status_to_string(status));
    return nullptr;
  }
  auto frame = std::unique_ptr<CairoFrameSurface>(
      new CairoFrameSurface(width, height, std::move(pixels), std::move(surface)));
  frame->canvas_ = CairoCanvas::create(frame->surface_.get(), err);
  if (!frame->canvas_) return nullptr;
  return frame;
}

CairoFrameSurface::CairoFrameSurface(int width, int height, std::unique_ptr<std::uint32_t[]> pixels,
                                     CairoSurface surface)
    : width_(width), height_(height), pixels_(std::move(pixels)), surface_(std::move(surface)) {}

std::unique_ptr<FrameSurface> createPlatformFrameSurface(int width, int height, std::string* err) {
  return CairoFrameSurface::create(width, height, err);
}

std::string frameSizeRefusal(int width, int height) {
  std::string err;
  return checkSize(width, height, &err) ? std::string() : err;
}
