#include "video/ffmpeg/codec_choice.h"

#include <array>

namespace {

// ProRes 4444 keeps full chroma and alpha. Both of FFmpeg's ProRes encoders number it 4.
constexpr std::array<EncoderOption, 1> kProRes{{{"profile", "4"}}};

// prores_aw encodes about four times as fast as prores_ks, to the same size, as exactly in flat
// areas and alpha (within a level) and a few levels coarser on anti-aliased edges; it takes
// even widths only, which the gauges' frames always are.
const char* proResEncoder(int width) { return width % 2 == 0 ? "prores_aw" : "prores_ks"; }

// VP9 in constant quality (crf with no bitrate target), at libvpx's fastest speed, with row
// threads. Measured on 600 frames of 4 gauges whose values change in every frame, against
// cpu-used 4 at crf 20: a third of the processor time, files 1.7 times the size (a tenth
// of ProRes), and composites over a colour as close on average (0.45 levels off, 0.37
// before) with smaller worst pixels (54 levels, 145 before). cpu-used 5 and 6 took a fifth
// longer for files a tenth smaller; "realtime" made the same files as "good".
constexpr std::array<EncoderOption, 5> kVp9{{
    {"crf", "16"}, {"b", "0"}, {"deadline", "good"}, {"cpu-used", "8"}, {"row-mt", "1"}}};

// PNG is lossless at every effort of its deflate: nearly all the time goes there, and zlib's
// level 4 takes two thirds of the time of its default 6 for files 3 % larger (measured on
// 3000 frames of 4 gauges: 82.4 MB at 6, 84.8 MB at 4, 99.2 MB at 3 for half the time).
constexpr std::array<EncoderOption, 1> kPng{{{"compression_level", "4"}}};

// A QuickTime file keeps the index of its frames in one box, which the regular form writes
// after the last frame: a file cut off before it (a kill, a full disk) has no frame a reader
// finds. In the fragmented form the box at the start describes the stream, and each
// fragment after it carries the index of its own frames, so that a reader finds every
// fragment that is whole; the output cuts a fragment when it chooses (frag_custom).
constexpr std::array<EncoderOption, 1> kFragmentedMov{{{"movflags", "+frag_custom+empty_moov"}}};

// A Matroska file names itself and its track with random numbers; taken from a fixed
// sequence instead, the same chart and options make the same bytes, whenever and however
// many at a time they are converted. (Nothing reads WebM's numbers as links to other files.)
constexpr std::array<EncoderOption, 1> kReproducibleWebM{{{"fflags", "+bitexact"}}};

}  // namespace

std::optional<CodecChoice> codecChoice(VideoFormat format, int width) {
  switch (format) {
    case VideoFormat::ProRes:
      return CodecChoice{"mov", "QuickTime", proResEncoder(width), "ProRes",
                         AV_PIX_FMT_YUVA444P10LE, true, kProRes, kFragmentedMov};
    case VideoFormat::Qtrle:
      return CodecChoice{"mov", "QuickTime", "qtrle", "QuickTime Animation", AV_PIX_FMT_ARGB,
                         false, {}, kFragmentedMov, true};
    case VideoFormat::UtVideo:
      return CodecChoice{"avi", "AVI", "utvideo", "Ut Video", AV_PIX_FMT_GBRAP, false, {}};
    case VideoFormat::Png:
      return CodecChoice{"mov", "QuickTime", "png", "PNG", AV_PIX_FMT_RGBA, false, kPng,
                         kFragmentedMov};
    case VideoFormat::WebM:
      return CodecChoice{"webm", "WebM", "libvpx-vp9", "VP9", AV_PIX_FMT_YUVA420P, true, kVp9,
                         kReproducibleWebM};
    case VideoFormat::Avi:
      break;
  }
  return std::nullopt;
}
