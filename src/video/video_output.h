#pragma once
#include <functional>
#include <memory>
#include <string>

#include "video/byte_sink.h"
#include "video/frame_bytes.h"
#include "video/frame_rate.h"

// What every frame of a video is: `width` × `height` pixels, shown at `rate`.
struct VideoShape {
  int width = 0;
  int height = 0;
  FrameRate rate;
};

// Where the run's frames go: our own AVI writer, or an encoder of another format. Each frame
// arrives as the run draws it: the bytes blue, green, red, alpha, its colours in the form the
// frame says; an output whose format stores straight colours makes them straight. Abstract
// so that the run writes every format the same way. The destructor closes without reporting.
class VideoOutput {
 public:
  virtual ~VideoOutput() = default;
  // Writes what comes before the first frame (the file's header). False with the reason.
  virtual bool begin(std::string* err) = 0;
  // Appends one frame of `width` × `height` pixels. After a failed write later frames are
  // refused.
  virtual bool writeFrame(const FrameBytes& frame, std::string* err) = 0;
  // Finishes the file with the frames written so far, so that it plays, and closes it; true
  // when all of that was done. Safe to call twice.
  virtual bool close(std::string* err) = 0;
  // Once closed: the frames a player finds in the file (after a failed write, those up to
  // where the file was last whole).
  virtual long long framesInFile() const = 0;
};

// Makes the output of a video of `shape` over the file's sink, which it owns from then on:
// the stream and its encoder, nothing written yet. Null with the reason when the stream cannot
// be made (the sink is then closed).
using VideoOutputFactory = std::function<std::unique_ptr<VideoOutput>(
    std::unique_ptr<ByteSink> sink, const VideoShape& shape, std::string* err)>;
