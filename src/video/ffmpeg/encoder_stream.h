#pragma once
#include <memory>
#include <string>

#include "video/byte_sink.h"
#include "video/ffmpeg/av_ptr.h"
#include "video/ffmpeg/codec_choice.h"
#include "video/ffmpeg/sink_io.h"
#include "video/video_output.h"

// A container with one video stream and its opened encoder, writing into our sink. Nothing
// is written yet. Members are freed in the order FFmpeg needs: the muxer before the byte
// stream it writes into.
struct EncoderStream {
  std::unique_ptr<SinkIo> io;
  AvPtr<AVCodecContext> encoder;
  AvPtr<AVFormatContext> muxer;
  AVStream* stream = nullptr;
};

// Makes the stream of `shape` for `choice` over the sink, which it owns from then on, with the
// tags of the shape's start when it has one (start_tags.h). False with the reason when the
// container, the encoder or the stream cannot be made, e.g. for a frame size the encoder
// does not take (the sink is then closed).
bool openEncoderStream(const CodecChoice& choice, std::unique_ptr<ByteSink> sink,
                       const VideoShape& shape, EncoderStream* out, std::string* err);
