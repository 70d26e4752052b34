/*
 * Writes one frame as a PNG through a chain of COM calls: the entry point starts COM and makes the
 * factory, the next function opens the file stream and the encoder, and the innermost converts and
 * hands over the pixels. One shared step checker sees each HRESULT; the first failure stores its
 * reason and ends the chain with false. Objects are released in reverse order of their making, and
 * COM is left last.
 */
#include <objbase.h>
#include <wincodec.h>

#include <memory>
#include <vector>

#include "base/long_path.h"
#include "base/path_text.h"
#include "base/win32_error_text.h"
#include "render/png_file.h"
#include "base/straight_alpha.h"

// PNG files of finished frames through the Windows Imaging Component. The frame's colours
// are premultiplied and its rows may lie bottom-up; the encoder is handed straight colours,
// rows top-down, as 32-bit BGRA.

namespace {

// COM for the calling thread for as long as the file is written. A thread that already has
// COM in another apartment model keeps it, and it is not released here.
class ComScope {
 public:
  // S_FALSE, the answer when the thread already has COM in this same model, counts as success too
  // and needs its own CoUninitialize.
  ComScope() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ComScope() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

  // RPC_E_CHANGED_MODE is a failure code, so the destructor skips the release, yet COM is usable
  // on the thread and the caller may go on.
  HRESULT result() const { return result_ == RPC_E_CHANGED_MODE ? S_OK : result_; }

 private:
  HRESULT result_;
};

struct ComRelease {
  void operator()(IUnknown* object) const { object->Release(); }
};
// Takes over the reference that the creating call hands out, without an AddRef; a null pointer
// never reaches the deleter.
template <class T>
using ComPtr = std::unique_ptr<T, ComRelease>;

// Runs one step of the encoding; false and the reason, with the path, when it fails.
class Steps {
 public:
  Steps(const std::filesystem::path& path, std::string* err) : path_(path), err_(err) {}

  bool ok(HRESULT result, const char* step) {
    if (SUCCEEDED(result)) return true;
    *err_ = pathText(path_) + ": " + step + ": " + win32ErrorText(static_cast<unsigned long>(result));
    return false;
  }
  bool fail(const char* reason) {
    *err_ = pathText(path_) + ": " + reason;
    return false;
  }

 private:
  // Held by reference, so the path must outlive this object.
  const std::filesystem::path& path_;
  std::string* err_;
};

// The frame's pixels top-down with straight colours, as PNG holds them.
std::vector<std::uint8_t> straightTopDown(const FrameSurface& frame) {
  const std::size_t rowPixels = std::size_t(frame.width());
  std::vector<std::uint8_t> bytes(4 * rowPixels * std::size_t(frame.height()));
  const auto* from = reinterpret_cast<const std::uint8_t*>(frame.pixels());
  for (int y = 0; y < frame.height(); ++y) {
    // Bottom-up with 280 rows, picture row 0 is read from memory row 279 and row 279 from memory
    // row 0.
    const int memoryRow = frame.rowOrder() == RowOrder::TopDown ? y : frame.height() - 1 - y;
    straightPixels(from + 4 * rowPixels * std::size_t(memoryRow),
                   bytes.data() + 4 * rowPixels * std::size_t(y), rowPixels);
  }
  return bytes;
}

bool writeFrame(IWICBitmapEncoder* encoder, const FrameSurface& frame, Steps& steps) {
  IWICBitmapFrameEncode* rawFrame = nullptr;
  IPropertyBag2* rawOptions = nullptr;
  if (!steps.ok(encoder->CreateNewFrame(&rawFrame, &rawOptions), "cannot start the picture"))
    return false;
  // Both pointers are owned before the next step can fail, so each early return below releases
  // them.
  const ComPtr<IWICBitmapFrameEncode> picture(rawFrame);
  const ComPtr<IPropertyBag2> options(rawOptions);
  if (!steps.ok(picture->Initialize(options.get()), "cannot start the picture") ||
      !steps.ok(picture->SetSize(UINT(frame.width()), UINT(frame.height())),
                "cannot size the picture"))
    return false;
  WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
  if (!steps.ok(picture->SetPixelFormat(&format), "cannot set the pixel format")) return false;
  // SetPixelFormat may succeed and yet put another format into its argument, the nearest the
  // encoder supports; the bytes below would then be misread.
  if (format != GUID_WICPixelFormat32bppBGRA)
    return steps.fail("the PNG encoder does not take 32-bit pixels with alpha");
  std::vector<std::uint8_t> bytes = straightTopDown(frame);
  // The stride is that of rows without gaps: a frame 740 × 280 has 2,960 bytes a row and 828,800
  // in all.
  return steps.ok(picture->WritePixels(UINT(frame.height()), UINT(4 * frame.width()),
                                       UINT(bytes.size()), bytes.data()),
                  "cannot write the pixels") &&
         steps.ok(picture->Commit(), "cannot finish the picture");
}

bool encodePng(IWICImagingFactory* factory, const FrameSurface& frame,
               const std::filesystem::path& path, Steps& steps) {
  IWICStream* rawStream = nullptr;
  if (!steps.ok(factory->CreateStream(&rawStream), "cannot make a file stream")) return false;
  const ComPtr<IWICStream> stream(rawStream);
  if (!steps.ok(stream->InitializeFromFilename(longPathForm(path).c_str(), GENERIC_WRITE),
                "cannot open for writing"))
    return false;
  IWICBitmapEncoder* rawEncoder = nullptr;
  if (!steps.ok(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &rawEncoder),
                "no PNG encoder"))
    return false;
  const ComPtr<IWICBitmapEncoder> encoder(rawEncoder);
  // The order matters: the encoder is initialized before it makes a picture, and the picture is
  // committed before the encoder.
  return steps.ok(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache),
                  "cannot start the PNG file") &&
         writeFrame(encoder.get(), frame, steps) &&
         steps.ok(encoder->Commit(), "cannot finish the PNG file");
}

}  // namespace

bool writePng(const FrameSurface& frame, const std::filesystem::path& path, std::string* err) {
  Steps steps(path, err);
  // Declared before the factory so that it is destroyed after it: the factory's Release must come
  // before CoUninitialize.
  const ComScope com;
  if (!steps.ok(com.result(), "cannot start COM")) return false;
  IWICImagingFactory* rawFactory = nullptr;
  if (!steps.ok(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_PPV_ARGS(&rawFactory)),
                "no imaging component"))
    return false;
  const ComPtr<IWICImagingFactory> factory(rawFactory);
  return encodePng(factory.get(), frame, path, steps);
}
