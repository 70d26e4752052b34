#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/row_order.h"
#include "video/video_output.h"

// Writes frames on a thread of its own, so that the next frame is drawn while the last one
// goes to the file. Frames are written in the order they are handed in; after a failed
// write nothing more is written, and the failure ends the run. A few frame buffers go round:
// a buffer comes back for drawing once its frame is written. Each frame carries the progress
// it stands for, which the writer shows once the frame is in the file.
class FrameWriter {
 public:
  // `buffers` buffers of one frame each: `wordsPerRow` 32-bit pixels a row, `rows` rows in
  // `order`, colours in the form `alpha`. Null with a reason when the memory or the thread
  // cannot be had. Made before the video's file, so that a run that cannot write frames
  // creates none.
  static std::unique_ptr<FrameWriter> start(int wordsPerRow, int rows, RowOrder order,
                                            AlphaForm alpha, int buffers, std::string* err);
  ~FrameWriter();
  FrameWriter(const FrameWriter&) = delete;
  FrameWriter& operator=(const FrameWriter&) = delete;

  // Where the frames go, and where the progress of each frame written is stored; both before
  // the first frame is handed in, and outliving the writer's thread (finish ends it).
  void writeInto(VideoOutput& video, std::atomic<int>& progress);
  // A buffer to draw the next frame into, once one is free; null after a failed write.
  std::uint32_t* nextBuffer();
  // Queues a buffer from nextBuffer for writing, after every frame queued before it; once it
  // is written, `progress` is stored.
  void submit(std::uint32_t* pixels, int progress);
  // Writes every queued frame and ends the thread; false with the reason when a write failed.
  // Safe to call twice.
  bool finish(std::string* err);

 private:
  struct Queued {
    std::uint32_t* pixels;
    int progress;
  };

  FrameWriter(int wordsPerRow, int rows, RowOrder order, AlphaForm alpha);
  void writeQueued();
  FrameBytes bytesOf(const std::uint32_t* pixels) const;

  VideoOutput* video_ = nullptr;
  std::atomic<int>* progress_ = nullptr;
  int wordsPerRow_;
  int rows_;
  RowOrder order_;
  AlphaForm alpha_;
  std::vector<std::unique_ptr<std::uint32_t[]>> buffers_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::uint32_t*> free_;     // guarded by mutex_
  std::deque<Queued> queued_;           // guarded by mutex_
  bool finishing_ = false;              // guarded by mutex_
  bool failed_ = false;                 // guarded by mutex_
  std::string failure_;                 // guarded by mutex_; set once failed_
  std::thread thread_;
};

// Starts the writer of a run's frames, as FrameWriter::start does; a test hands in one that
// fails as a writer without memory or thread does.
using FrameWriterStart = std::function<std::unique_ptr<FrameWriter>(
    int wordsPerRow, int rows, RowOrder order, AlphaForm alpha, int buffers, std::string* err)>;
