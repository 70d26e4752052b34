#include "video/ffmpeg/codec_choice.h"

#include <array>

namespace {

// ProRes 4444 keeps full chroma and alpha. Both of FFmpeg's ProRes encoders number it 4.
constexpr std::array<EncoderOption, 1> kProRes{{{"profile", "4"}}};

// prores_aw encodes about four times as fast as prores_ks, to the same size and within a level
// of it, but takes even widths only; the gauges' frames always are.
const char* proResEncoder(int width) { return width % 2 == 0 ? "prores_aw" : "prores_ks"; }

// VP9 in constant quality (crf with no bitrate target): at crf 20 flat colours come back within
// a few levels (the tests measure it). "good" at cpu-used 4 with row threads:
// on a 1144x300 clip with alpha it encoded about a quarter faster than cpu-used 2, whose files
// were a sixth smaller; "realtime" was faster still but its files 40% larger.
constexpr std::array<EncoderOption, 5> kVp9{{
    {"crf", "20"}, {"b", "0"}, {"deadline", "good"}, {"cpu-used", "4"}, {"row-mt", "1"}}};

}  // namespace

std::optional<CodecChoice> codecChoice(VideoFormat format, int width) {
  switch (format) {
    case VideoFormat::ProRes:
      return CodecChoice{"mov", "QuickTime", proResEncoder(width), "ProRes",
                         AV_PIX_FMT_YUVA444P10LE, true, kProRes};
    case VideoFormat::Qtrle:
      return CodecChoice{"mov", "QuickTime", "qtrle", "QuickTime Animation", AV_PIX_FMT_ARGB,
                         false, {}};
    case VideoFormat::UtVideo:
      return CodecChoice{"avi", "AVI", "utvideo", "Ut Video", AV_PIX_FMT_GBRAP, false, {}};
    case VideoFormat::Png:
      return CodecChoice{"mov", "QuickTime", "png", "PNG", AV_PIX_FMT_RGBA, false, {}};
    case VideoFormat::WebM:
      return CodecChoice{"webm", "WebM", "libvpx-vp9", "VP9", AV_PIX_FMT_YUVA420P, true, kVp9};
    case VideoFormat::Avi:
      break;
  }
  return std::nullopt;
}
