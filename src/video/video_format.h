#pragma once
#include <optional>
#include <string_view>

// The kinds of video file a conversion can write. `Avi` is our own uncompressed 32-bit AVI,
// with straight colours unless premultiplied ones are asked for; the others are encoded
// through the FFmpeg libraries and carry straight colours, as their readers expect.
enum class VideoFormat {
  Avi,      // uncompressed BGRA in .avi
  ProRes,   // ProRes 4444 with alpha in .mov
  Qtrle,    // QuickTime Animation in .mov
  UtVideo,  // Ut Video RGBA in .avi
  Png,      // PNG frames in .mov
  WebM,     // VP9 with alpha in .webm
};

// The name the command line takes ("prores"), and the format for a name.
std::string_view formatName(VideoFormat format);
std::optional<VideoFormat> formatNamed(std::string_view name);
// The output file's extension, with its dot (".mov").
std::string_view formatExtension(VideoFormat format);
// The kind of file the format's video is held in, as people call it: "AVI", "QuickTime",
// "WebM".
std::string_view containerName(VideoFormat format);
// Whether a file named with `extension` (with its dot, in any case: ".MOV"; empty for a name
// without one) is taken for the format's container by players and editors, which go by the
// name: ".avi"; ".mov" or ".qt"; ".webm" or ".mkv" (WebM is a kind of Matroska).
bool extensionFits(VideoFormat format, std::string_view extension);
