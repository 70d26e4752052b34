#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "video/ffmpeg/av_ptr.h"
#include "video/ffmpeg/codec_choice.h"
#include "video/ffmpeg/encoder_stream.h"
#include "video/ffmpeg/pixel_conversion.h"
#include "video/video_output.h"

// A video encoded by FFmpeg into our sink: begin writes the container's header, each frame is
// converted, encoded and its packets written, and close drains the encoder and writes the
// container's index. Frame n is shown at n / rate. After any failure later frames are
// refused; close still finishes the file with what was written and reports the first failure
// (the sink's own reason where a write failed). The destructor closes without reporting.
class EncodedVideo final : public VideoOutput {
 public:
  // Null with the reason when the stream cannot be made (the sink is then closed).
  static std::unique_ptr<VideoOutput> make(const CodecChoice& choice,
                                           std::unique_ptr<ByteSink> sink,
                                           const VideoShape& shape, std::string* err);
  ~EncodedVideo() override;

  bool begin(std::string* err) override;
  bool writeFrame(const FrameBytes& frame, std::string* err) override;
  bool close(std::string* err) override;

 private:
  EncodedVideo(const CodecChoice& choice, EncoderStream stream,
               std::unique_ptr<PixelConversion> conversion, AvPtr<AVFrame> picture,
               AvPtr<AVPacket> packet);
  bool refuseFrame(std::string* err) const;
  bool encode(const AVFrame* picture, std::string* err);
  bool writePackets(std::string* err);
  void finish();
  bool fail(const std::string& reason, std::string* err);
  std::string writeReason(const std::string& what, int code) const;

  CodecChoice choice_;
  EncoderStream stream_;
  std::unique_ptr<PixelConversion> conversion_;
  AvPtr<AVFrame> picture_;
  AvPtr<AVPacket> packet_;
  std::int64_t nextPts_ = 0;
  bool begun_ = false;         // the muxer wrote its header: it needs its trailer
  bool headerInFile_ = false;  // and the sink took it
  bool closed_ = false;
  std::string failure_;  // the first one
};
