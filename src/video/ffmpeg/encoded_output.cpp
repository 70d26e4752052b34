// The encoded formats through the FFmpeg libraries.
#include "video/encoded_output.h"

#include "video/ffmpeg/codec_choice.h"
#include "video/ffmpeg/encoded_video.h"

std::optional<VideoOutputFactory> encodedOutput(VideoFormat format) {
  // Width 0 only asks whether the format has a choice; the factory chooses again by the real
  // width: for ProRes, 67 gives prores_ks and 68 prores_aw.
  if (!codecChoice(format, 0)) return std::nullopt;
  return VideoOutputFactory(
      [format](std::unique_ptr<ByteSink> sink, const VideoShape& shape, std::string* err) {
        return EncodedVideo::make(*codecChoice(format, shape.width), std::move(sink), shape, err);
      });
}

std::string encodersFailure() { return {}; }
