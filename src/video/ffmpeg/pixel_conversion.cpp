#include "video/ffmpeg/pixel_conversion.h"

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

}  // namespace

PixelConversion::PixelConversion(int width, int height, const AVPixFmtDescriptor* to,
                                 AvPtr<SwsContext> scaler)
    : width_(width), height_(height), to_(to), scaler_(std::move(scaler)),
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

void PixelConversion::straightenTopDown(const FrameBytes& frame) {
  const std::size_t rowBytes = std::size_t(4) * std::size_t(width_);
  for (int row = 0; row < height_; ++row) {
    const int stored = frame.order == RowOrder::TopDown ? row : height_ - 1 - row;
    const std::uint8_t* from = frame.data + std::size_t(stored) * frame.rowBytes;
    std::uint8_t* to = straight_.data() + std::size_t(row) * rowBytes;
    if (frame.alpha == AlphaForm::Straight)
      std::memcpy(to, from, rowBytes);
    else
      straightPixels(from, to, std::size_t(width_));
  }
}

// Each of red, green, blue and alpha where the format's descriptor puts it.
void PixelConversion::placeRgb(AVFrame* picture) const {
  constexpr int kFromBgra[4] = {2, 1, 0, 3};  // the descriptor's order: R, G, B, A
  for (int c = 0; c < 4; ++c) {
    const AVComponentDescriptor& to = to_->comp[c];
    for (int y = 0; y < height_; ++y) {
      const std::uint8_t* from = straight_.data() + std::size_t(4) * width_ * y + kFromBgra[c];
      std::uint8_t* row = picture->data[to.plane] + std::ptrdiff_t(picture->linesize[to.plane]) * y;
      for (int x = 0; x < width_; ++x) row[x * to.step + to.offset] = from[4 * x];
    }
  }
}

bool PixelConversion::convert(const FrameBytes& frame, AVFrame* picture, std::string* err) {
  if (!frame.data || frame.rows != height_ || frame.rowBytes != std::size_t(4) * width_) {
    *err = "a frame must be " + std::to_string(width_) + "x" + std::to_string(height_) +
           " pixels of 4 bytes";
    return false;
  }
  straightenTopDown(frame);
  if (!scaler_) {
    placeRgb(picture);
    return true;
  }
  const std::uint8_t* const planes[1] = {straight_.data()};
  const int strides[1] = {4 * width_};
  if (sws_scale(scaler_.get(), planes, strides, 0, height_, picture->data, picture->linesize) !=
      height_) {
    *err = "cannot convert a frame to the encoder's pixel format";
    return false;
  }
  return true;
}
