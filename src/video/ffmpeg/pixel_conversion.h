#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/pixdesc.h>
#include <libavutil/pixfmt.h>
}

#include "video/ffmpeg/av_ptr.h"
#include "video/frame_bytes.h"

// Turns our frames into an encoder's pictures: BGRA in either row order and either alpha form
// becomes straight colours, top row first, in the encoder's pixel format. 8-bit RGB formats get the
// bytes exactly; YUV formats get BT.709 in limited range, as the encoder's stream is tagged.
class PixelConversion {
 public:
  // Null with the reason when swscale cannot convert to `to`.
  static std::unique_ptr<PixelConversion> make(int width, int height, AVPixelFormat to,
                                               std::string* err);
  // `frame` must hold `height` rows of 4 · `width` bytes; `picture` is the encoder's, of the
  // size and format given to make().
  bool convert(const FrameBytes& frame, AVFrame* picture, std::string* err);

 private:
  // How an RGB format of bytes is filled: a pixel at a time for the packed ARGB and RGBA and
  // for four planes, else component by component as its descriptor places them.
  enum class Packing { Argb, Rgba, Planes, ByComponent };
  static Packing packingOf(const AVPixFmtDescriptor& d);

  PixelConversion(int width, int height, const AVPixFmtDescriptor* to, AvPtr<SwsContext> scaler);
  // Rows of straight BGRA: the top row and the step to the next (negative for rows stored
  // bottom up).
  struct Rows {
    const std::uint8_t* top;
    std::ptrdiff_t stride;
  };
  Rows straightTopDown(const FrameBytes& frame);
  void placeRgb(const Rows& from, AVFrame* picture) const;
  void placeRow(const std::uint8_t* bgra, std::uint8_t* const rows[4]) const;

  int width_;
  int height_;
  const AVPixFmtDescriptor* to_;
  Packing packing_;  // for the RGB formats
  AvPtr<SwsContext> scaler_;  // null for the RGB formats
  std::vector<std::uint8_t> straight_;
};
