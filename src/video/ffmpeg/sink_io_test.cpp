// The byte stream between a muxer and our sink: writes after a seek back, and the sink's own
// reason when it fails.
#include "video/ffmpeg/sink_io.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavformat/avio.h>
}

#include "tests/memory_sink.h"

namespace {

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// Written through to the sink, so that a seek after it is the sink's, not within FFmpeg's
// buffer.
void put(AVIOContext* io, const std::string& text) {
  avio_write(io, reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
  avio_flush(io);
}

TEST(SinkIo, WritesBeforeAndAcrossTheEndOverwriteThenAppend) {
  auto owned = std::make_unique<MemorySink>();
  const auto bytes = owned->bytes();
  std::string err;
  auto io = SinkIo::make(std::move(owned), &err);
  ASSERT_TRUE(io) << err;
  put(io->context(), "0123456789");
  ASSERT_EQ(avio_seek(io->context(), 2, SEEK_SET), 2);
  put(io->context(), "ab");
  ASSERT_EQ(avio_seek(io->context(), 8, SEEK_SET), 8);
  put(io->context(), "XYZW");
  ASSERT_TRUE(io->flush(&err)) << err;
  EXPECT_EQ(*bytes, bytesOf("01ab4567XYZW"));
  EXPECT_EQ(avio_size(io->context()), 12);
  EXPECT_TRUE(io->failure().empty());
}

TEST(SinkIo, FailedWriteKeepsTheSinksReason) {
  auto owned = std::make_unique<MemorySink>(4);
  MemorySink* sink = owned.get();
  std::string err;
  auto io = SinkIo::make(std::move(owned), &err);
  ASSERT_TRUE(io) << err;
  put(io->context(), "0123456789");
  EXPECT_FALSE(io->flush(&err));
  EXPECT_EQ(err, "memory sink: no space left after 4 bytes");
  EXPECT_EQ(io->failure(), err);
  EXPECT_TRUE(io->closeSink(&err)) << err;
  EXPECT_TRUE(sink->closed());
}

}  // namespace
