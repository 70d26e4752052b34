#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "video/avi_format.h"
#include "video/byte_sink.h"
#include "video/frame_bytes.h"
#include "video/video_output.h"

// Where a RIFF segment ends, and how often the file is brought up to date while it grows.
// A RIFF's size field holds 32 bits and many readers take 1 GiB as the end of the first one;
// past it the file goes on in OpenDML extension segments ('AVIX'). Every segment but the last
// holds the same number of frames, fixed when the format is set, and never passes riffBytes
// unless one frame alone does (riffBytes is taken as at most 4 GiB - 1).
struct AviLimits {
  std::uint64_t riffBytes = std::uint64_t(1) << 30;
  // Room reserved in the header for the super index: one entry per segment.
  std::uint32_t maxSegments = 1024;
  // The header's counts and the indexes follow the frames written at most this far behind:
  // after this much time or this many frames, whichever comes first (0 frames: a number
  // chosen from the frame size, so that rewriting the indexes stays a small part of the file).
  std::chrono::milliseconds updateInterval{1000};
  std::uint32_t updateFrames = 0;
};

// Writes one uncompressed video stream into an AVI file:
//   RIFF 'AVI ' { LIST 'hdrl' { avih, LIST 'strl' { strh, strf, indx }, LIST 'odml' { dmlh },
//                               [IDIT] },
//                 LIST 'movi' { '00db' ... 'ix00' }, idx1 }
//   RIFF 'AVIX' { LIST 'movi' { '00db' ... 'ix00' } } ...
// One '00db' key-frame chunk per frame. Each segment's 'ix00' (OpenDML standard index) closes
// its 'movi'; 'indx' in the header lists the 'ix00' chunks; 'idx1' covers the first segment.
// The file is a whole AVI at every instant: while frames are written, the writer appends
// indexes for the frames so far and then points the header at them (an update); a reader
// that opens the file after a crash finds every frame up to the last update. Indexes that a
// later update replaces become 'JUNK' chunks inside 'movi'; bytes past the last update are
// outside every chunk. Owns its sink; move-only; the destructor closes without reporting, so
// call close() to learn whether the file is complete.
class AviWriter {
 public:
  // Creates the file, replacing one that exists. Nothing else is written yet.
  static std::optional<AviWriter> open(const std::filesystem::path& path, std::string* err,
                                       AviLimits limits = {});
  // Writes into any sink, e.g. memory in tests.
  AviWriter(std::unique_ptr<ByteSink> sink, AviLimits limits = {});
  AviWriter(AviWriter&&) noexcept;
  AviWriter& operator=(AviWriter&&) noexcept;
  ~AviWriter();

  // The one stream. Fails when called twice.
  bool createStream(const AviStreamInfo& info, std::string* err);
  // The moment of the first frame, which the header records ('IDIT') when it has a date. Must
  // come before setFormat, which writes the header.
  bool setStart(const VideoStart& start, std::string* err);
  // The stream's frame format; writes the file's header. Must follow createStream.
  bool setFormat(const BitmapInfoHeader& format, std::string* err);
  // Appends one key frame of exactly biSizeImage bytes straight from the caller's memory.
  // After a failed write the file is cut back to the frames before it, and later frames are
  // refused.
  bool writeFrame(const FrameBytes& frame, std::string* err);
  // Brings the file up to date with every frame whose write succeeded (also after a failed
  // write), flushes it to the disk and closes it; true when all of that was done (a failed
  // frame was reported by writeFrame). When the indexes find no room on a full disk, the last
  // frames are given up for them, down to the last update, and close reports the failure.
  // Safe to call twice; the second call does nothing.
  bool close(std::string* err);

  // Frames in the file: after close, those its header counts.
  std::uint32_t framesWritten() const;

 private:
  void closeQuietly() noexcept;

  struct State;
  std::unique_ptr<State> state_;
};
