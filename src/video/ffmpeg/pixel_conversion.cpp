#include "video/ffmpeg/pixel_conversion.h"

#include <bit>
#include <cstring>

#include "base/straight_alpha.h"

namespace {

// Full chroma of the input and exact rounding: 4:2:0 chroma is then filtered from every
// pixel's colour.
constexpr int kScaleFlags = SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INP;

// Our RGB is full range; the YUV made from it is BT.709 limited range.
bool useBt709(SwsContext* scaler) {
  const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
  return sws_setColorspaceDetails(scaler, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16) >= 0;
}

// RGB with alpha in bytes, packed or planar. swscale is not used for these: it does not copy
// alpha exactly into planar formats (128 comes out 129 in gbrap).
bool isByteRgba(const AVPixFmtDescriptor& d) {
  if (!(d.flags & AV_PIX_FMT_FLAG_RGB) || !(d.flags & AV_PIX_FMT_FLAG_ALPHA) ||
      d.nb_components != 4)
    return false;
  for (const AVComponentDescriptor& c : d.comp)
    if (c.depth != 8 || c.shift != 0) return false;
  return true;
}

// One row made straight. The rule leaves the colours of an opaque pixel and of a black one
// (whatever its alpha) as they are; these, nearly every pixel of a gauge frame (the
// transparent background, the translucent black track), are copied.
void straightenRow(const std::uint8_t* from, std::uint8_t* to, int width) {
  for (int x = 0; x < width; ++x, from += 4, to += 4) {
    if (from[3] == 255 || (from[0] | from[1] | from[2]) == 0)
      std::memcpy(to, from, 4);
    else
      straightPixels(from, to, 1);
  }
}

// `place(x, pixel)` for each pixel of a row, read as a word.
template <class Place>
void eachPixel(const std::uint8_t* from, int pixels, Place place) {
  for (int x = 0; x < pixels; ++x) {
    std::uint32_t pixel;
    std::memcpy(&pixel, from + 4 * x, 4);
    place(x, pixel);
  }
}

}  // namespace

PixelConversion::Packing PixelConversion::packingOf(const AVPixFmtDescriptor& d) {
  const auto packed = [&d](int r, int g, int b, int a) {
    const int offsets[4] = {r, g, b, a};
    for (int c = 0; c < 4; ++c)
      if (d.comp[c].plane != 0 || d.comp[c].step != 4 || d.comp[c].offset != offsets[c])
        return false;
    return true;
  };
  if (packed(1, 2, 3, 0)) return Packing::Argb;
  if (packed(0, 1, 2, 3)) return Packing::Rgba;
  for (const AVComponentDescriptor& c : d.comp)
    if (c.step != 1 || c.offset != 0) return Packing::ByComponent;
  return Packing::Planes;
}

PixelConversion::PixelConversion(int width, int height, const AVPixFmtDescriptor* to,
                                 AvPtr<SwsContext> scaler)
    : width_(width), height_(height), to_(to), packing_(packingOf(*to)),
      scaler_(std::move(scaler)),
      straight_(std::size_t(4) * std::size_t(width) * std::size_t(height)) {}

std::unique_ptr<PixelConversion> PixelConversion::make(int width, int height, AVPixelFormat to,
                                                       std::string* err) {
  const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(to);
  AvPtr<SwsContext> scaler;
  if (desc && !isByteRgba(*desc)) {
    scaler.reset(sws_getContext(width, height, AV_PIX_FMT_BGRA, width, height, to, kScaleFlags,
                                nullptr, nullptr, nullptr));
    if (scaler && !useBt709(scaler.get())) scaler.reset();
  }
  if (!desc || (!scaler && !isByteRgba(*desc))) {
    *err = "cannot convert " + std::to_string(width) + "x" + std::to_string(height) +
           " BGRA frames to " + (desc ? desc->name : "the encoder's pixel format");
    return nullptr;
  }
  return std::unique_ptr<PixelConversion>(
      new PixelConversion(width, height, desc, std::move(scaler)));
}

// Straight frames are read where they are, the top row first whichever way they are stored:
// a copy of every frame would cost as much as the conversion itself.
PixelConversion::Rows PixelConversion::straightTopDown(const FrameBytes& frame) {
  const auto rowBytes = std::ptrdiff_t(frame.rowBytes);
  if (frame.alpha == AlphaForm::Straight) {
    if (frame.order == RowOrder::TopDown) return {frame.data, rowBytes};
    return {frame.data + (height_ - 1) * rowBytes, -rowBytes};
  }
  for (int row = 0; row < height_; ++row) {
    const int stored = frame.order == RowOrder::TopDown ? row : height_ - 1 - row;
    straightenRow(frame.data + stored * rowBytes, straight_.data() + row * rowBytes, width_);
  }
  return {straight_.data(), rowBytes};
}

// Each of red, green, blue and alpha where the format's descriptor puts it, a row at a time.
void PixelConversion::placeRgb(const Rows& from, AVFrame* picture) const {
  constexpr int kFromBgra[4] = {2, 1, 0, 3};  // the descriptor's order: R, G, B, A
  const AVComponentDescriptor* comp = to_->comp;
  for (int y = 0; y < height_; ++y) {
    const std::uint8_t* bgra = from.top + from.stride * y;
    std::uint8_t* rows[4];  // where the row of each component's plane starts
    for (int c = 0; c < 4; ++c)
      rows[c] = picture->data[comp[c].plane] + std::ptrdiff_t(picture->linesize[comp[c].plane]) * y;
    if (packing_ == Packing::ByComponent) {
      for (int c = 0; c < 4; ++c)
        for (int x = 0; x < width_; ++x)
          rows[c][x * comp[c].step + comp[c].offset] = bgra[4 * x + kFromBgra[c]];
    } else {
      placeRow(bgra, rows);
    }
  }
}

// Each pixel read as one little-endian word, B | G << 8 | R << 16 | A << 24, and its bytes
// written as a word (ARGB, RGBA) or into the four planes.
static_assert(std::endian::native == std::endian::little);
void PixelConversion::placeRow(const std::uint8_t* bgra, std::uint8_t* const rows[4]) const {
  switch (packing_) {
    case Packing::Argb:
      return eachPixel(bgra, width_, [to = rows[0]](int x, std::uint32_t p) {
        p = __builtin_bswap32(p);
        std::memcpy(to + 4 * x, &p, 4);
      });
    case Packing::Rgba:
      return eachPixel(bgra, width_, [to = rows[0]](int x, std::uint32_t p) {
        p = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
        std::memcpy(to + 4 * x, &p, 4);
      });
    default:
      return eachPixel(bgra, width_, [rows](int x, std::uint32_t p) {
        rows[0][x] = std::uint8_t(p >> 16);
        rows[1][x] = std::uint8_t(p >> 8);
        rows[2][x] = std::uint8_t(p);
        rows[3][x] = std::uint8_t(p >> 24);
      });
  }
}

bool PixelConversion::convert(const FrameBytes& frame, AVFrame* picture, std::string* err) {
  if (!frame.data || frame.rows != height_ || frame.rowBytes != std::size_t(4) * width_) {
    *err = "a frame must be " + std::to_string(width_) + "x" + std::to_string(height_) +
           " pixels of 4 bytes";
    return false;
  }
  const Rows rows = straightTopDown(frame);
  if (!scaler_) {
    placeRgb(rows, picture);
    return true;
  }
  const std::uint8_t* const planes[1] = {rows.top};
  const int strides[1] = {int(rows.stride)};
  if (sws_scale(scaler_.get(), planes, strides, 0, height_, picture->data, picture->linesize) !=
      height_) {
    *err = "cannot convert a frame to the encoder's pixel format";
    return false;
  }
  return true;
}
