// The encoded formats through the FFmpeg libraries.
#include "video/encoded_output.h"

#include "video/ffmpeg/codec_choice.h"
#include "video/ffmpeg/encoded_video.h"

std::optional<VideoOutputFactory> encodedOutput(VideoFormat format) {
  const std::optional<CodecChoice> choice = codecChoice(format);
  if (!choice) return std::nullopt;
  return VideoOutputFactory([c = *choice](std::unique_ptr<ByteSink> sink,
                                          const VideoShape& shape, std::string* err) {
    return EncodedVideo::make(c, std::move(sink), shape, err);
  });
}
