#include <cairo.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "render/frame_surface.h"

// PNG files of finished frames. Cairo's PNG encoder takes premultiplied ARGB32 and writes
// straight (un-premultiplied) RGBA, so the frame's alpha survives.

namespace {

struct PngFile {
  std::FILE* file = nullptr;
  int writeErrno = 0;
};

cairo_status_t writeBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* png = static_cast<PngFile*>(closure);
  if (std::fwrite(data, 1, length, png->file) == length) return CAIRO_STATUS_SUCCESS;
  png->writeErrno = errno;
  return CAIRO_STATUS_WRITE_ERROR;
}

bool fail(std::string* err, const std::filesystem::path& path, const std::string& why) {
  if (err) *err = "cannot write " + path.string() + ": " + why;
  return false;
}

// The frame's memory seen as a Cairo surface, for reading only.
cairo_surface_t* surfaceOver(const FrameSurface& frame) {
  auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(frame.pixels()));
  return cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, frame.width(),
                                             frame.height(), 4 * frame.width());
}

cairo_status_t encode(const FrameSurface& frame, PngFile& png) {
  cairo_surface_t* surface = surfaceOver(frame);
  cairo_status_t status = cairo_surface_status(surface);
  if (status == CAIRO_STATUS_SUCCESS)
    status = cairo_surface_write_to_png_stream(surface, writeBytes, &png);
  cairo_surface_destroy(surface);
  return status;
}

}  // namespace

bool writePng(const FrameSurface& frame, const std::filesystem::path& path, std::string* err) {
  if (frame.rowOrder() != RowOrder::TopDown) return fail(err, path, "rows are bottom-up");
  PngFile png{std::fopen(path.c_str(), "wb"), 0};
  if (!png.file) return fail(err, path, std::strerror(errno));
  const cairo_status_t status = encode(frame, png);
  const bool closed = std::fclose(png.file) == 0;
  const int closeErrno = errno;
  if (status != CAIRO_STATUS_SUCCESS)
    return fail(err, path,
                png.writeErrno ? std::strerror(png.writeErrno) : cairo_status_to_string(status));
  if (!closed) return fail(err, path, std::strerror(closeErrno));
  return true;
}
