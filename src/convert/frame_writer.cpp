/*
 * Passes frames from the drawing thread to a writing thread through a fixed set of buffers, which
 * circulate between free_ and queued_. The caller takes a buffer, fills it and submits it; the
 * writing thread writes it out and frees it. mutex_ guards the queues and flags, and changed_
 * wakes either side. writeInto must come before the first submit, and finish ends the thread.
 */
#include "convert/frame_writer.h"

#include <exception>
#include <new>
#include <system_error>

namespace {

// A write that throws (no memory for an encoder's buffers) failed like any other: on this
// thread an exception would end the program.
bool writeFrame(VideoOutput& video, const FrameBytes& frame, std::string* err) {
  try {
    return video.writeFrame(frame, err);
  } catch (const std::exception& e) {
    *err = e.what();
  } catch (...) {
    *err = "an exception of unknown kind";
  }
  return false;
}

}  // namespace

FrameWriter::FrameWriter(int wordsPerRow, int rows, RowOrder order, AlphaForm alpha)
    : wordsPerRow_(wordsPerRow), rows_(rows), order_(order), alpha_(alpha) {}

std::unique_ptr<FrameWriter> FrameWriter::start(int wordsPerRow, int rows, RowOrder order,
                                                AlphaForm alpha, int buffers, std::string* err) {
  std::unique_ptr<FrameWriter> writer(new FrameWriter(wordsPerRow, rows, order, alpha));
  const std::size_t words = std::size_t(wordsPerRow) * std::size_t(rows);
  for (int k = 0; k < buffers; ++k) {
    writer->buffers_.emplace_back(new (std::nothrow) std::uint32_t[words]);
    if (!writer->buffers_.back()) {
      *err = "no memory for the frames being written";
      return nullptr;
    }
    writer->free_.push_back(writer->buffers_.back().get());
  }
  try {
    // Started last, once the buffers exist. The thread keeps a plain pointer to the writer, so the
    // destructor has to join it before the members go.
    writer->thread_ = std::thread([w = writer.get()] { w->writeQueued(); });
  } catch (const std::system_error& e) {
    *err = std::string("cannot start writing frames: ") + e.what();
    return nullptr;
  }
  return writer;
}

FrameWriter::~FrameWriter() {
  std::string ignored;  // a caller that needs the outcome calls finish itself
  finish(&ignored);
}

FrameBytes FrameWriter::bytesOf(const std::uint32_t* pixels) const {
  return {reinterpret_cast<const std::uint8_t*>(pixels), std::size_t(wordsPerRow_) * 4, rows_,
          order_, alpha_};
}

std::uint32_t* FrameWriter::nextBuffer() {
  std::unique_lock lock(mutex_);
  // With every buffer in use the drawing waits here, which bounds how far it runs ahead of the
  // writing. A failed write also ends the wait, as no buffer might come back.
  changed_.wait(lock, [this] { return failed_ || !free_.empty(); });
  if (failed_) return nullptr;
  std::uint32_t* buffer = free_.front();
  free_.pop_front();
  return buffer;
}

void FrameWriter::writeInto(VideoOutput& video, std::atomic<int>& progress) {
  const std::lock_guard lock(mutex_);
  video_ = &video;
  progress_ = &progress;
}

void FrameWriter::submit(std::uint32_t* pixels, int progress) {
  {
    const std::lock_guard lock(mutex_);
    queued_.push_back({pixels, progress});
  }
  changed_.notify_all();
}

// The writing thread: each queued frame in turn until finish, stopping at a failed write.
void FrameWriter::writeQueued() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return finishing_ || !queued_.empty(); });
    if (queued_.empty()) return;  // finishing, and every frame written
    const Queued frame = queued_.front();
    VideoOutput& video = *video_;
    // Unlocked during the slow write, so that frames can be drawn and submitted meanwhile.
    lock.unlock();
    std::string err;
    const bool written = writeFrame(video, bytesOf(frame.pixels), &err);
    if (written) progress_->store(frame.progress);
    lock.lock();
    queued_.pop_front();
    free_.push_back(frame.pixels);
    if (!written) {
      failed_ = true;
      failure_ = err;
      // The dropped frames' buffers stay out of free_; nextBuffer returns null from now on anyway.
      queued_.clear();
    }
    changed_.notify_all();
    if (!written) return;
  }
}

bool FrameWriter::finish(std::string* err) {
  {
    const std::lock_guard lock(mutex_);
    // Frames already queued are still written, unless a write fails.
    finishing_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
  // Read without the lock, since the thread has ended. A second call, as from the destructor,
  // finds nothing to join and gives the same result.
  if (!failed_) return true;
  *err = failure_;
  return false;
}
