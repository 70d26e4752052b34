#pragma once
#include <cstdint>
#include <ostream>
#include <vector>

#include "video/video_format.h"

// The encoded formats as ffprobe and ffmpeg read them back, and how close their decoded
// frames come to what was drawn.
struct FormatCase {
  const char* name;
  VideoFormat format;
  const char* codec;  // ffprobe's codec_name
  // Where ffprobe shows the alpha: a pixel format with it, or VP9's alpha tag.
  const char* alphaKey;
  const char* alphaValue;
  const char* profile;  // "" when not checked
  const char* decoder;  // "" for ffmpeg's choice
  bool bt709;           // tagged BT.709 limited range
  int tolerance;        // largest difference of a byte inside a flat area; 0: every pixel exact
  // Each frame encoded alone (no frame held back for the next): its bytes are in the file,
  // or their write has failed, once the frame is written.
  bool eachFrameAlone;
};

// The tolerances are what test frames and gauge frames measured, plus one: ProRes 4444 (10-bit
// YUV of 8-bit RGB) came back within 1, from either of FFmpeg's encoders, in flat areas and
// in alpha everywhere (prores_aw, the one for even widths, is coarser on edges: an
// anti-aliased white edge pixel of partial alpha comes back up to 6 levels darker). VP9 came
// back within 10 (white 245 for 255 inside a sector; alpha within 8): 3 of it is 8-bit 4:2:0
// YUV alone (measured with VP9's lossless mode), the rest crf 12 in libvpx's realtime mode.
inline const FormatCase kEncodedFormats[] = {
    {"prores", VideoFormat::ProRes, "prores", "pix_fmt", "yuva444p12le", "4444", "", true, 2,
     true},
    {"qtrle", VideoFormat::Qtrle, "qtrle", "pix_fmt", "argb", "", "", false, 0, true},
    {"utvideo", VideoFormat::UtVideo, "utvideo", "pix_fmt", "gbrap", "", "", false, 0, true},
    {"png", VideoFormat::Png, "png", "pix_fmt", "rgba", "", "", false, 0, true},
    {"webm", VideoFormat::WebM, "vp9", "TAG:alpha_mode", "1", "", "libvpx-vp9", true, 11,
     false},
};

inline void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

// The largest difference of a byte between `got` and `expected` (top-down BGRA frames of
// `width` × `height`) at the pixels inside a flat area of `source`: every pixel within 4 of
// them has their colour, so that no edge's compression reaches them; the colour of a fully
// transparent pixel is not compared, as nothing shows it. `checked` counts them.
int largestFlatDifference(const std::vector<std::uint8_t>& source,
                          const std::vector<std::uint8_t>& got,
                          const std::vector<std::uint8_t>& expected, int width, int height,
                          int* checked);
