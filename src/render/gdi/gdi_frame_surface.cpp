/*
 * Makes a 32-bit bitmap in memory, selected into a device context of its own, so that GDI can draw
 * into it while its pixels stay reachable through a plain pointer. Creation checks the size, then
 * makes the context, the bitmap and the selection in that order; a failing step leaves its reason
 * in err and yields no surface. The constructor runs only once all have succeeded, and takes over
 * the handles.
 */
#include "render/gdi/gdi_frame_surface.h"

#include <limits>

#include "base/win32_error_text.h"
#include "render/platform_frame_surface.h"

namespace {

std::string sizeText(int width, int height) {
  return std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

// Not every failing GDI call leaves an error code behind.
std::string systemReason(DWORD code) {
  return code != 0 ? win32ErrorText(code) : "the system gives no reason";
}

bool fail(std::string* err, std::string reason) {
  *err = std::move(reason);
  return false;
}

// A frame's bytes are counted in 32 bits in the bitmap's description and in the video stream.
bool checkSize(int width, int height, std::string* err) {
  if (width <= 0 || height <= 0)
    return fail(err, "a frame of " + sizeText(width, height) + " has no pixels");
  // 4ull widens the product to 64 bits, so it cannot wrap before the comparison: 32768 x 32768
  // gives 4294967296, one more than a DWORD holds.
  if (4ull * unsigned(width) * unsigned(height) > std::numeric_limits<DWORD>::max())
    return fail(err, "a frame of " + sizeText(width, height) + " is larger than 4 GiB");
  return true;
}

// 32 bits per pixel, uncompressed; a positive height puts the rows bottom-up.
BITMAPINFO frameInfo(int width, int height) {
  BITMAPINFO info{};
  BITMAPINFOHEADER& header = info.bmiHeader;
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  header.biSizeImage = DWORD(4) * DWORD(width) * DWORD(height);
  return info;
}

}  // namespace

std::unique_ptr<GdiFrameSurface> GdiFrameSurface::create(int width, int height,
                                                         std::string* err) {
  if (!checkSize(width, height, err)) return nullptr;
  MemoryDc dc(CreateCompatibleDC(nullptr));
  if (!dc) {
    fail(err, "cannot create a drawing context: " + systemReason(GetLastError()));
    return nullptr;
  }
  const BITMAPINFO info = frameInfo(width, height);
  void* bits = nullptr;
  // The system allocates the pixel memory along with the bitmap, so bits is valid only while the
  // bitmap lives.
  Bitmap dib(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!dib || !bits) {
    fail(err, "cannot create a bitmap of " + sizeText(width, height) + ": " +
                  systemReason(GetLastError()));
    return nullptr;
  }
  const HGDIOBJ original = SelectObject(dc.get(), dib.get());
  if (!original || original == HGDI_ERROR) {
    fail(err, "cannot draw into a bitmap of " + sizeText(width, height) + ": " +
                  systemReason(GetLastError()));
    return nullptr;
  }
  return std::unique_ptr<GdiFrameSurface>(new GdiFrameSurface(
      width, height, std::move(dc), std::move(dib), original, static_cast<std::uint32_t*>(bits)));
}

// The canvas takes its handle from dc_, since the parameter has been moved from by then; dc_ must
// therefore be declared ahead of canvas_.
GdiFrameSurface::GdiFrameSurface(int width, int height, MemoryDc dc, Bitmap dib,
                                 HGDIOBJ original, std::uint32_t* pixels)
    : width_(width),
      height_(height),
      dc_(std::move(dc)),
      dib_(std::move(dib)),
      original_(original),
      pixels_(pixels),
      canvas_(dc_.get()) {}

// GDI does not delete a bitmap that is still selected into a context, so the original goes back
// before the members are destroyed.
GdiFrameSurface::~GdiFrameSurface() { SelectObject(dc_.get(), original_); }

std::unique_ptr<FrameSurface> createPlatformFrameSurface(int width, int height, std::string* err) {
  return GdiFrameSurface::create(width, height, err);
}

// Applies the same limits as create without making any GDI object; an empty result means the size
// is accepted.
std::string frameSizeRefusal(int width, int height) {
  std::string err;
  return checkSize(width, height, &err) ? std::string() : err;
}
