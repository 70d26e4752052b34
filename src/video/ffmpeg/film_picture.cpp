// A film's picture at a moment (film.h): decoded from the key frame before it, converted to
// straight BGRA.
extern "C" {
#include <libavutil/pixdesc.h>
}

#include "video/ffmpeg/av_reason.h"
#include "video/ffmpeg/film_frames.h"
#include "video/film.h"

namespace {

enum class From { KeyFrameBefore, Start };

// Decodes from the key frame before `micros` (or from the start) up to the first picture later
// than `micros`. `shown` gets the last picture at or before it; from the start, the film's
// first picture when even that one is later. False with the reason; false with none when
// a seek found only later pictures (it may land past the key frame wanted).
bool decodeUpTo(FilmFrames& frames, std::int64_t micros, From from, AVFrame* shown,
                std::string* err) {
  if (from == From::Start ? !frames.seek(0, err) : !frames.seek(micros, err)) return false;
  AvPtr<AVFrame> next(av_frame_alloc());
  if (!next) {
    *err = avReason("cannot make room for a picture", AVERROR(ENOMEM));
    return false;
  }
  bool any = false;
  while (frames.next(next.get(), err)) {
    const bool later = frames.microsOf(*next) > micros;
    if (later && (any || from == From::KeyFrameBefore)) return any;
    av_frame_unref(shown);
    av_frame_move_ref(shown, next.get());
    any = true;
    if (later) return true;  // before the film's first picture: that picture
  }
  if (!err->empty()) return false;
  if (!any) *err = "the film's video holds no picture that can be decoded";
  return any;
}

bool pictureShownAt(FilmFrames& frames, std::int64_t micros, AVFrame* shown, std::string* err) {
  std::string reason;
  if (micros > 0 && decodeUpTo(frames, micros, From::KeyFrameBefore, shown, &reason))
    return true;
  reason.clear();
  if (decodeUpTo(frames, micros, From::Start, shown, &reason)) return true;
  *err = reason;
  return false;
}

// The colours of YUV pictures as players take them: by the picture's tag, else BT.709 for
// high definition and BT.601 below it.
const int* yuvCoefficients(const AVFrame& picture) {
  if (picture.colorspace != AVCOL_SPC_UNSPECIFIED) return sws_getCoefficients(picture.colorspace);
  return sws_getCoefficients(picture.height > 576 ? AVCOL_SPC_BT709 : AVCOL_SPC_BT470BG);
}

AvPtr<SwsContext> converterOf(const AVFrame& picture, std::string* err) {
  const auto from = AVPixelFormat(picture.format);
  AvPtr<SwsContext> converter(sws_getContext(picture.width, picture.height, from, picture.width,
                                             picture.height, AV_PIX_FMT_RGB32,
                                             SWS_BILINEAR | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT,
                                             nullptr, nullptr, nullptr));
  if (!converter) {
    const char* name = av_get_pix_fmt_name(from);
    *err = std::string("cannot convert the film's pictures (") + (name ? name : "unknown") +
           ") to colours";
    return nullptr;
  }
  const bool fullRange = picture.color_range == AVCOL_RANGE_JPEG;
  const int* full = sws_getCoefficients(SWS_CS_DEFAULT);
  sws_setColorspaceDetails(converter.get(), yuvCoefficients(picture), fullRange, full, 1, 0,
                           1 << 16, 1 << 16);
  return converter;
}

// AV_PIX_FMT_RGB32 is 0xAARRGGBB in the machine's words, as FilmPicture holds them; a
// picture without alpha comes out opaque.
std::optional<FilmPicture> colours(const AVFrame& picture, std::string* err) {
  AvPtr<SwsContext> converter = converterOf(picture, err);
  if (!converter) return std::nullopt;
  FilmPicture out{picture.width, picture.height, {}};
  out.pixels.resize(std::size_t(picture.width) * std::size_t(picture.height));
  std::uint8_t* rows[4] = {reinterpret_cast<std::uint8_t*>(out.pixels.data())};
  const int strides[4] = {4 * picture.width};
  const int rc = sws_scale(converter.get(), picture.data, picture.linesize, 0, picture.height,
                           rows, strides);
  if (rc == picture.height) return out;
  *err = avReason("cannot convert the film's picture to colours", rc < 0 ? rc : AVERROR_BUG);
  return std::nullopt;
}

}  // namespace

std::optional<FilmPicture> filmPictureAt(const std::filesystem::path& film, std::int64_t micros,
                                         std::string* err) {
  FilmInput in;
  FilmFrames frames;
  if (!openFilm(film, &in, err) || !FilmFrames::open(std::move(in), &frames, err))
    return std::nullopt;
  AvPtr<AVFrame> shown(av_frame_alloc());
  if (!shown) {
    *err = avReason("cannot make room for a picture", AVERROR(ENOMEM));
    return std::nullopt;
  }
  if (!pictureShownAt(frames, micros, shown.get(), err)) {
    *err = "cannot show the film " + film.string() + ": " + *err;
    return std::nullopt;
  }
  AvLogCapture log;
  return colours(*shown, err);
}
