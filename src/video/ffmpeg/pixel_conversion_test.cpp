// Our frames as an encoder's pictures in the RGB formats of bytes: every component where the
// format's descriptor puts it, straight, exactly.
#include "video/ffmpeg/pixel_conversion.h"

#include <gtest/gtest.h>

#include "base/straight_alpha.h"
#include "tests/frame_patterns.h"

namespace {

// Small frames with a known mix of pixels are converted to five byte RGB formats, and each
// component is read back through the format's descriptor. Seven pixels a row against a cycle of
// five kinds puts the kinds in different columns on each row.
constexpr int kWidth = 7, kHeight = 3;

// Premultiplied pixels of every kind: transparent, opaque, translucent black, and others.
std::vector<std::uint8_t> premultipliedFrame() {
  std::vector<std::uint8_t> bgra = patternFrame(kWidth, kHeight, 5);
  for (std::size_t at = 0; at < bgra.size(); at += 4) {
    // The kind follows the pixel's index modulo 5, as `at` moves by 4: 0 transparent, 1 opaque, 2
    // black with the pattern's alpha, 3 and 4 the pattern's own.
    const std::uint8_t alpha = at % 20 == 0 ? 0 : at % 20 == 4 ? 255 : bgra[at + 3];
    for (std::size_t c = 0; c < 3; ++c)
      bgra[at + c] = at % 20 == 8 ? 0 : std::uint8_t(bgra[at + c] * alpha / 255);
    bgra[at + 3] = alpha;
  }
  return bgra;
}

TEST(PixelConversion, PlacesEachStraightComponentWhereTheFormatHasIt) {
  const std::vector<std::uint8_t> frame = premultipliedFrame();
  std::vector<std::uint8_t> straight(frame.size());
  // The rule applied to every pixel, so the opaque and black ones that convert() merely copies are
  // checked against it too.
  straightPixels(frame.data(), straight.data(), frame.size() / 4);
  constexpr int kFromBgra[4] = {2, 1, 0, 3};  // the descriptor's order: R, G, B, A
  // Together these reach every packing: ARGB and RGBA as words, GBRAP as planes, ABGR and BGRA by
  // component.
  for (const AVPixelFormat format : {AV_PIX_FMT_ARGB, AV_PIX_FMT_RGBA, AV_PIX_FMT_GBRAP,
                                     AV_PIX_FMT_ABGR, AV_PIX_FMT_BGRA}) {
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(format);
    SCOPED_TRACE(d->name);
    std::string err;
    auto conversion = PixelConversion::make(kWidth, kHeight, format, &err);
    ASSERT_TRUE(conversion) << err;
    AvPtr<AVFrame> picture(av_frame_alloc());
    picture->width = kWidth;
    picture->height = kHeight;
    picture->format = format;
    ASSERT_GE(av_frame_get_buffer(picture.get(), 0), 0);
    const auto bottomUp = reversedRows(frame, kWidth, kHeight);
    ASSERT_TRUE(conversion->convert(frameOf(bottomUp, kWidth, kHeight, RowOrder::BottomUp),
                                    picture.get(), &err)) << err;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        for (int c = 0; c < 4; ++c) {
          const AVComponentDescriptor& to = d->comp[c];
          // Rows are `linesize` apart, which may exceed their pixels' bytes. Blue at x = 2 is byte
          // 11 of an ARGB row, but byte 2 of its GBRAP plane.
          const std::uint8_t got = picture->data[to.plane][picture->linesize[to.plane] * y +
                                                           x * to.step + to.offset];
          EXPECT_EQ(got, straight[4 * (std::size_t(y) * kWidth + x) + kFromBgra[c]])
              << "component " << c << " at " << x << "," << y;
        }
  }
}

}  // namespace
