#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "video/byte_sink.h"
#include "video/frame_bytes.h"
#include "video/frame_rate.h"

// When a video's first frame is shown, for the metadata by which editors place a clip on the
// footage's clock: the wall clock of a zone, in microseconds since 1970-01-01 00:00 of that
// clock (with `hasDate` false, since midnight: only the time of day is known), and the zone's
// offset east of UTC in minutes when it is known.
struct VideoStart {
  std::int64_t wallMicros = 0;
  bool hasDate = true;
  std::optional<int> zoneMinutes;
  friend bool operator==(const VideoStart&, const VideoStart&) = default;
};

// What every frame of a video is: `width` × `height` pixels, shown at `rate`; and, when it is
// known, the moment of the first.
struct VideoShape {
  int width = 0;
  int height = 0;
  FrameRate rate;
  std::optional<VideoStart> start = std::nullopt;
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
