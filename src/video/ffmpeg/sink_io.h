#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "video/byte_sink.h"

struct AVIOContext;

// Our ByteSink as the byte stream a muxer writes through. Muxers seek back to fill in sizes
// they learn at the end (a QuickTime 'mdat', an AVI header): a write at the end appends, a
// write before the end overwrites, and one that spans the end does both. When the sink fails,
// its own reason (the path and the system's words) is kept for the output to report. Owns the
// sink; not movable, as FFmpeg holds its address.
class SinkIo {
 public:
  // Null with the reason when FFmpeg cannot make the stream (the sink is then closed).
  static std::unique_ptr<SinkIo> make(std::unique_ptr<ByteSink> sink, std::string* err);
  ~SinkIo();
  SinkIo(const SinkIo&) = delete;
  SinkIo& operator=(const SinkIo&) = delete;

  AVIOContext* context() const { return context_; }
  // Hands what FFmpeg buffered to the sink. False with the reason: the sink's where it failed.
  bool flush(std::string* err);
  // The reason of the first failed write or seek; empty while there was none.
  const std::string& failure() const { return failure_; }
  // Bytes in the sink.
  std::uint64_t size() const { return sink_->size(); }
  // Cuts the sink back to `size` bytes, e.g. to the last whole part of a file whose later
  // writes failed. False with the sink's reason.
  bool truncate(std::uint64_t size, std::string* err);
  // Closes the sink; safe to call twice.
  bool closeSink(std::string* err);

 private:
  explicit SinkIo(std::unique_ptr<ByteSink> sink) : sink_(std::move(sink)) {}
  static int writePacket(void* opaque, std::uint8_t* bytes, int size);
  static std::int64_t seek(void* opaque, std::int64_t offset, int whence);
  bool write(std::span<const std::uint8_t> bytes);
  std::int64_t seekTo(std::int64_t offset, int whence);

  std::unique_ptr<ByteSink> sink_;
  AVIOContext* context_ = nullptr;
  std::uint64_t position_ = 0;
  std::string failure_;
};
