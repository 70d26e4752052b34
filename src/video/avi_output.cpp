/*
 * Adapts AviWriter to the VideoOutput interface. makeAviOutput creates the stream and sets the
 * start, and wraps the writer only if both succeed. begin() then writes the header from the
 * shape's width and height, and must come before writeFrame(), which the writer refuses without a
 * header.
 */
#include "video/avi_output.h"

#include "video/avi_writer.h"

namespace {

class AviOutput : public VideoOutput {
 public:
  AviOutput(AviWriter writer, const VideoShape& shape)
      : writer_(std::move(writer)), shape_(shape) {}

  bool begin(std::string* err) override {
    return writer_.setFormat(makeBitmapInfoHeader(shape_.width, shape_.height), err);
  }
  bool writeFrame(const FrameBytes& frame, std::string* err) override {
    return writer_.writeFrame(frame, err);
  }
  bool close(std::string* err) override { return writer_.close(err); }
  long long framesInFile() const override { return writer_.framesWritten(); }

 private:
  AviWriter writer_;
  VideoShape shape_;
};

}  // namespace

std::unique_ptr<VideoOutput> makeAviOutput(std::unique_ptr<ByteSink> sink,
                                           const VideoShape& shape, std::string* err) {
  AviWriter writer(std::move(sink));
  // The start is set here because setStart fails once begin() has written the header; a shape
  // without one skips the call.
  if (!writer.createStream(makeStreamInfo(shape.width, shape.height, shape.rate), err) ||
      (shape.start && !writer.setStart(*shape.start, err))) {
    std::string ignored;  // the stream's failure is what the caller needs to know
    writer.close(&ignored);
    return nullptr;
  }
  return std::make_unique<AviOutput>(std::move(writer), shape);
}
