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
// container's index. Frame n is shown at n / rate. The file is cut often: at a cut every
// byte the muxer was given is in the sink, and a player finds every frame before it, so that
// a file cut off later (a kill, a full disk) still plays up to there. A muxer that holds
// frames back (a QuickTime fragment, a WebM cluster) is cut after each second of video or a
// few megabytes of frames, one that holds none back (AVI) after every frame. After any
// failure later frames are refused; close still tries to finish the file with what was
// written, and where that fails cuts the file back to its last cut; it reports the first
// failure (the sink's own reason where a write failed). The destructor closes without
// reporting.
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
  long long framesInFile() const override { return cut_.frames; }

 private:
  // Where the file was last whole: its bytes, and the frames a player finds in them.
  struct Cut {
    std::uint64_t bytes = 0;
    long long frames = 0;
  };

  EncodedVideo(const CodecChoice& choice, EncoderStream stream,
               std::unique_ptr<PixelConversion> conversion, AvPtr<AVBufferPool> pool,
               AvPtr<AVFrame> picture, AvPtr<AVPacket> packet, long long framesPerCut);
  bool refuseFrame(std::string* err) const;
  AvPtr<AVFrame> sparePicture(std::string* err);
  bool encode(const AVFrame* picture, std::string* err);
  bool writePackets(std::string* err);
  bool writePacket(std::string* err);
  bool cutWhenDue(std::string* err);
  bool cut(std::string* err);
  void finish();
  void backToLastCut();
  bool fail(const std::string& reason, std::string* err);
  std::string writeReason(const std::string& what, int code) const;

  CodecChoice choice_;
  EncoderStream stream_;
  std::unique_ptr<PixelConversion> conversion_;
  AvPtr<AVBufferPool> pool_;  // of the pictures' buffers
  AvPtr<AVFrame> spare_;      // the picture last encoded, to be filled again
  AvPtr<AVPacket> packet_;
  std::int64_t nextPts_ = 0;
  long long framesPerCut_;
  long long packets_ = 0;  // frames given to the muxer
  std::uint64_t bytesSinceCut_ = 0;
  Cut cut_;
  bool begun_ = false;         // the muxer wrote its header: it needs its trailer
  bool headerInFile_ = false;  // and the sink took it
  bool closed_ = false;
  std::string failure_;  // the first one
};
