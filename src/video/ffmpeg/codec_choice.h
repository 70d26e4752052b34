#pragma once
#include <optional>
#include <span>

extern "C" {
#include <libavutil/pixfmt.h>
}

#include "video/video_format.h"

// One private option of an encoder or a muxer, as FFmpeg's command line would take it ("crf",
// "20").
struct EncoderOption {
  const char* name;
  const char* value;
};

// How one encoded format is made: the container (muxer), the encoder, the pixel format the
// encoder is given, and its settings. `fileTitle` and `encoderTitle` name them in reasons.
struct CodecChoice {
  const char* muxer;
  const char* fileTitle;
  const char* encoder;
  const char* encoderTitle;
  AVPixelFormat pixelFormat;
  // Tagged BT.709 limited range, as the pictures of a YUV pixel format are made.
  bool yuv;
  std::span<const EncoderOption> options;
  // The muxer's own options.
  std::span<const EncoderOption> muxerOptions = {};
  // QuickTime Animation's frames that change nothing are spelled out (qtrle_still_frame.h).
  bool spellOutStillFrames = false;
};

// How `format` is made for frames `width` pixels wide. None for our own AVI, which no FFmpeg
// encoder writes.
std::optional<CodecChoice> codecChoice(VideoFormat format, int width);
