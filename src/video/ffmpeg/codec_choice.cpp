#include "video/ffmpeg/codec_choice.h"

#include <array>

namespace {

// ProRes 4444 keeps full chroma and alpha. Both of FFmpeg's ProRes encoders number it 4.
constexpr std::array<EncoderOption, 1> kProRes{{{"profile", "4"}}};

// prores_aw encodes about four times as fast as prores_ks, to the same size, as exactly in flat
// areas and alpha (within a level) and a few levels coarser on anti-aliased edges; it takes
// even widths only, which the gauges' frames always are.
const char* proResEncoder(int width) { return width % 2 == 0 ? "prores_aw" : "prores_ks"; }

// VP9 in constant quality (crf with no bitrate target) in libvpx's realtime mode at its fastest
// speed, with row threads. libvpx takes the "good" deadline as realtime anyway wherever a frame
// shows for at least the deadline's second, so one frame a row at one a second always was
// realtime; at --fps 30 "good" took 7.5 times as long. Measured at 30 frames a second on two
// cores (4 gauges; frames composited over grey and white and compared with the frames
// themselves, and their alpha alone): good at crf 16 came 0.076 / 0.069 / 0.116 levels off on
// average, at worst 40 / 28 / 29, in 8.3 MB for 1500 frames at 49 frames/s; realtime at crf 12
// 0.061 / 0.056 / 0.093, at worst 30 / 25 / 22, in 13.1 MB at 393 frames/s (at crf 16 it came
// 12 % further off; crf 13 and 14 were worse at the worst pixel over white). At one frame a
// second crf 12 comes 0.093 off instead of 0.128, in files 9 % larger, as fast. Tiles,
// frame-parallel, the alt-ref and lag settings and more threads changed the speed by no more
// than the noise; the alpha plane, half the work, takes the colour planes' settings.
constexpr std::array<EncoderOption, 5> kVp9{{{"crf", "12"},
                                              {"b", "0"},
                                              {"deadline", "realtime"},
                                              {"cpu-used", "8"},
                                              {"row-mt", "1"}}};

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
