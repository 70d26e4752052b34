#include "render/png_file.h"

#include <cairo.h>

#include <cerrno>
#include <cstdio>

#include "base/error_text.h"
#include "base/path_text.h"
#include "render/cairo/cairo_ptr.h"

// PNG files of finished frames. Cairo's PNG encoder takes premultiplied ARGB32 and writes
// straight (un-premultiplied) RGBA, so the frame's alpha survives.

namespace {

// The PNG file being written: closed when it goes; close() reports whether the bytes reached
// the file. Remembers the error of the first write that failed.
class PngFile {
 public:
  explicit PngFile(const std::filesystem::path& path)
      : path_(path), file_(std::fopen(path.c_str(), "wb")), error_(file_ ? 0 : errno) {}
  ~PngFile() {
    if (file_) std::fclose(file_);
  }
  PngFile(const PngFile&) = delete;
  PngFile& operator=(const PngFile&) = delete;

  bool isOpen() const { return file_ != nullptr; }
  int error() const { return error_; }

  static cairo_status_t write(void* closure, const unsigned char* data, unsigned int length) {
    auto* png = static_cast<PngFile*>(closure);
    if (std::fwrite(data, 1, length, png->file_) == length) return CAIRO_STATUS_SUCCESS;
    if (!png->error_) png->error_ = errno;
    return CAIRO_STATUS_WRITE_ERROR;
  }

  bool close(std::string* err) {
    std::FILE* file = file_;
    file_ = nullptr;
    if (std::fclose(file) == 0) return true;
    *err = fileError(path_, errno);
    return false;
  }

 private:
  std::filesystem::path path_;
  std::FILE* file_;
  int error_;
};

bool fail(std::string* err, const std::filesystem::path& path, const std::string& why) {
  *err = pathText(path) + ": " + why;
  return false;
}

// The frame's memory seen as a Cairo surface, for reading only.
CairoSurface surfaceOver(const FrameSurface& frame) {
  auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(frame.pixels()));
  return CairoSurface(cairo_image_surface_create_for_data(
      data, CAIRO_FORMAT_ARGB32, frame.width(), frame.height(), 4 * frame.width()));
}

cairo_status_t encode(const FrameSurface& frame, PngFile& png) {
  const CairoSurface surface = surfaceOver(frame);
  const cairo_status_t status = cairo_surface_status(surface.get());
  if (status != CAIRO_STATUS_SUCCESS) return status;
  return cairo_surface_write_to_png_stream(surface.get(), PngFile::write, &png);
}

}  // namespace

bool writePng(const FrameSurface& frame, const std::filesystem::path& path, std::string* err) {
  if (frame.rowOrder() != RowOrder::TopDown) return fail(err, path, "rows are bottom-up");
  PngFile png(path);
  if (!png.isOpen()) {
    *err = fileError(path, png.error());
    return false;
  }
  const cairo_status_t status = encode(frame, png);
  std::string closeErr;
  const bool closed = png.close(&closeErr);
  if (status != CAIRO_STATUS_SUCCESS) {
    if (png.error()) {
      *err = fileError(path, png.error());
      return false;
    }
    return fail(err, path, cairo_status_to_string(status));
  }
  if (!closed) *err = closeErr;
  return closed;
}
