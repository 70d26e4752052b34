// Our frames as an encoder's pictures in the RGB formats of bytes: every component where the
// format's descriptor puts it, straight, exactly.
#include "video/ffmpeg/pixel_conversion.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/imgutils.h>
}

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

AvPtr<AVFrame> pictureOf(AVPixelFormat format) {
  AvPtr<AVFrame> picture(av_frame_alloc());
  picture->width = kWidth;
  picture->height = kHeight;
  picture->format = format;
  EXPECT_GE(av_frame_get_buffer(picture.get(), 0), 0);
  return picture;
}

// One picture in every form a frame comes in: premultiplied or straight, stored top down or
// bottom up. Straight frames are read where they lie, the others made straight first.
struct FrameForm {
  AlphaForm alpha;
  RowOrder order;
  const char* name;
};
constexpr FrameForm kForms[] = {
    {AlphaForm::Premultiplied, RowOrder::BottomUp, "premultiplied, bottom up"},
    {AlphaForm::Premultiplied, RowOrder::TopDown, "premultiplied, top down"},
    {AlphaForm::Straight, RowOrder::BottomUp, "straight, bottom up"},
    {AlphaForm::Straight, RowOrder::TopDown, "straight, top down"},
};

// The rows of the frame in `form`, top down `topDown`, as the conversion is handed them.
struct HandedFrame {
  std::vector<std::uint8_t> bytes;
  FrameBytes frame;
};
HandedFrame handed(const std::vector<std::uint8_t>& topDown, const FrameForm& form) {
  HandedFrame h{form.order == RowOrder::TopDown ? topDown
                                                : reversedRows(topDown, kWidth, kHeight),
                {}};
  h.frame = frameOf(h.bytes, kWidth, kHeight, form.order);
  h.frame.alpha = form.alpha;
  return h;
}

std::vector<std::uint8_t> straightOf(const std::vector<std::uint8_t>& premultiplied) {
  std::vector<std::uint8_t> straight(premultiplied.size());
  straightPixels(premultiplied.data(), straight.data(), premultiplied.size() / 4);
  return straight;
}

// The picture `conversion` makes of the test frame handed in `form`; null, and a failure of
// the test, when it makes none.
AvPtr<AVFrame> convertedIn(PixelConversion& conversion, AVPixelFormat format,
                           const FrameForm& form) {
  const std::vector<std::uint8_t> premultiplied = premultipliedFrame();
  const HandedFrame h =
      handed(form.alpha == AlphaForm::Straight ? straightOf(premultiplied) : premultiplied, form);
  AvPtr<AVFrame> picture = pictureOf(format);
  std::string err;
  if (conversion.convert(h.frame, picture.get(), &err)) return picture;
  ADD_FAILURE() << err;
  return nullptr;
}

TEST(PixelConversion, PlacesEachStraightComponentWhereTheFormatHasIt) {
  const std::vector<std::uint8_t> straight = straightOf(premultipliedFrame());
  constexpr int kFromBgra[4] = {2, 1, 0, 3};  // the descriptor's order: R, G, B, A
  for (const AVPixelFormat format : {AV_PIX_FMT_ARGB, AV_PIX_FMT_RGBA, AV_PIX_FMT_GBRAP,
                                     AV_PIX_FMT_ABGR, AV_PIX_FMT_BGRA}) {
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(format);
    std::string err;
    auto conversion = PixelConversion::make(kWidth, kHeight, format, &err);
    ASSERT_TRUE(conversion) << err;
    for (const FrameForm& form : kForms) {
      SCOPED_TRACE(std::string(d->name) + ", " + form.name);
      const AvPtr<AVFrame> picture = convertedIn(*conversion, format, form);
      ASSERT_TRUE(picture);
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
          for (int c = 0; c < 4; ++c) {
            const AVComponentDescriptor& to = d->comp[c];
            const std::uint8_t got = picture->data[to.plane][picture->linesize[to.plane] * y +
                                                             x * to.step + to.offset];
            EXPECT_EQ(got, straight[4 * (std::size_t(y) * kWidth + x) + kFromBgra[c]])
                << "component " << c << " at " << x << "," << y;
          }
    }
  }
}

// The YUV formats go through swscale, from the frame's own rows when they are straight:
// every form of the frame gives the same picture, bottom-up rows read upwards included.
TEST(PixelConversion, EveryFormOfAFrameGivesTheSameYuvPicture) {
  for (const AVPixelFormat format : {AV_PIX_FMT_YUVA420P, AV_PIX_FMT_YUVA444P10LE}) {
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(format);
    std::string err;
    auto conversion = PixelConversion::make(kWidth, kHeight, format, &err);
    ASSERT_TRUE(conversion) << err;
    std::vector<std::vector<std::uint8_t>> planesOfForms;
    for (const FrameForm& form : kForms) {
      SCOPED_TRACE(std::string(d->name) + ", " + form.name);
      const AvPtr<AVFrame> picture = convertedIn(*conversion, format, form);
      ASSERT_TRUE(picture);
      std::vector<std::uint8_t> planes(std::size_t(av_image_get_buffer_size(format, kWidth,
                                                                            kHeight, 1)));
      ASSERT_GE(av_image_copy_to_buffer(planes.data(), int(planes.size()), picture->data,
                                        picture->linesize, format, kWidth, kHeight, 1),
                0);
      planesOfForms.push_back(std::move(planes));
      EXPECT_TRUE(planesOfForms.back() == planesOfForms.front());
    }
  }
}

}  // namespace
