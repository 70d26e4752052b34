/*
 * Passes what a muxer writes through FFmpeg's buffered stream on to a byte sink, at a position
 * kept here rather than in the sink. FFmpeg calls back into the static functions, which forward to
 * the object given as the opaque pointer. Bytes stay in FFmpeg's buffer until it fills, seeks or
 * is flushed, so flush comes before closing the sink; the destructor does not flush.
 */
#include "video/ffmpeg/sink_io.h"

#include <algorithm>
#include <array>

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

#include "video/ffmpeg/av_reason.h"

namespace {

// Large enough that a frame's packet reaches the sink in a few appends.
constexpr int kBufferBytes = 1 << 20;

}  // namespace

std::unique_ptr<SinkIo> SinkIo::make(std::unique_ptr<ByteSink> sink, std::string* err) {
  std::unique_ptr<SinkIo> io(new SinkIo(std::move(sink)));
  auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferBytes));
  if (buffer)
    io->context_ = avio_alloc_context(buffer, kBufferBytes, 1, io.get(), nullptr,
                                      &SinkIo::writePacket, &SinkIo::seek);
  if (!io->context_) {
    av_free(buffer);
    *err = "cannot make the output stream: " + avErrorText(AVERROR(ENOMEM));
    // A close error is dropped so that the caller still gets the out-of-memory reason.
    std::string ignored;
    io->closeSink(&ignored);
    return nullptr;
  }
  return io;
}

SinkIo::~SinkIo() {
  // Freeing the context leaves its buffer, and FFmpeg may have replaced the one from make, so the
  // context's current pointer is freed.
  if (context_) av_freep(&context_->buffer);
  avio_context_free(&context_);
}

int SinkIo::writePacket(void* opaque, std::uint8_t* bytes, int size) {
  auto* io = static_cast<SinkIo*>(opaque);
  if (size < 0 || !io->write({bytes, std::size_t(size)})) return AVERROR(EIO);
  return size;
}

std::int64_t SinkIo::seek(void* opaque, std::int64_t offset, int whence) {
  return static_cast<SinkIo*>(opaque)->seekTo(offset, whence);
}

// Bytes that land before the sink's end overwrite what is there; the rest are appended.
bool SinkIo::write(std::span<const std::uint8_t> bytes) {
  // The first failure is final: later writes are refused and its reason stays.
  if (!failure_.empty()) return false;
  const std::uint64_t end = sink_->size();
  if (position_ > end) {
    failure_ = "a write past the end of the file";
    return false;
  }
  // With 10 bytes in the sink, 4 bytes at position 8 split into 2 overwritten and 2 appended.
  const std::size_t inside = std::size_t(std::min<std::uint64_t>(end - position_, bytes.size()));
  const std::array<std::span<const std::uint8_t>, 1> rest{bytes.subspan(inside)};
  std::string reason;
  if ((inside > 0 && !sink_->overwrite(position_, bytes.first(inside), &reason)) ||
      (inside < bytes.size() && !sink_->append(rest, &reason))) {
    failure_ = reason.empty() ? "the file could not be written" : reason;
    return false;
  }
  position_ += bytes.size();
  return true;
}

std::int64_t SinkIo::seekTo(std::int64_t offset, int whence) {
  const auto size = std::int64_t(sink_->size());
  std::int64_t target;
  switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE: return size;
    case SEEK_SET: target = offset; break;
    case SEEK_CUR: target = std::int64_t(position_) + offset; break;
    case SEEK_END: target = size + offset; break;
    default: return AVERROR(EINVAL);
  }
  if (target < 0) return AVERROR(EINVAL);
  // A target past the end is accepted here; a write there then fails.
  position_ = std::uint64_t(target);
  return target;
}

bool SinkIo::flush(std::string* err) {
  // Buffered bytes may fail only now, so both errors are checked afterwards.
  avio_flush(context_);
  if (context_->error >= 0 && failure_.empty()) return true;
  *err = !failure_.empty() ? failure_ : avReason("cannot write the file", context_->error);
  return false;
}

bool SinkIo::truncate(std::uint64_t size, std::string* err) {
  if (!sink_->truncate(size, err)) return false;
  // A position beyond the cut would make the next write fail.
  position_ = std::min(position_, size);
  return true;
}

bool SinkIo::closeSink(std::string* err) { return sink_->close(err); }
