/*
 * These tests run the writer's real thread against an AVI kept in memory, then read the closed
 * file back to see which frames reached it. The order of calls matters: writeInto comes before the
 * first frame, finish before the progress is checked and the video closed, and close before the
 * file is parsed. Progress carries the frame's number, so it names the last frame written.
 */
#include "convert/frame_writer.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/avi_contents.h"
#include "tests/frame_patterns.h"
#include "tests/memory_sink.h"
#include "video/avi_output.h"

namespace {

constexpr int kSide = 8;  // 256-byte frames
// What one frame takes in the file: the 8-byte chunk header (id and size) and 4 · 8 · 8 = 256
// bytes of pixels, 264 together.
constexpr std::uint64_t kChunk = 8 + 4 * kSide * kSide;

struct Video {
  MemorySink* sink;
  std::shared_ptr<const std::vector<std::uint8_t>> file;
  std::unique_ptr<VideoOutput> avi;
};

std::unique_ptr<Video> openVideo() {
  auto owned = std::make_unique<MemorySink>();
  MemorySink* sink = owned.get();
  // The sink moves into the AVI output below, so the file's bytes and a plain pointer to the sink
  // are taken first. The pointer is good only while `avi` lives.
  auto file = sink->bytes();
  std::string err;
  auto video = std::unique_ptr<Video>(
      new Video{sink, file, makeAviOutput(std::move(owned), {kSide, kSide, {}}, &err)});
  EXPECT_TRUE(video->avi && video->avi->begin(&err)) << err;
  return video;
}

// Hands frame `number`'s pattern to the writer; false when it takes no more frames.
bool handIn(FrameWriter& writer, int number) {
  std::uint32_t* pixels = writer.nextBuffer();
  if (!pixels) return false;
  const auto pattern = patternFrame(kSide, kSide, number);
  std::memcpy(pixels, pattern.data(), pattern.size());
  writer.submit(pixels, number);
  return true;
}

// The frames of a closed file, each as it lies in the file (bottom-up rows).
std::vector<std::vector<std::uint8_t>> framesOf(const Video& video) {
  AviContents parts;
  std::string err;
  EXPECT_TRUE(readConsistentAvi(*video.file, &parts, &err)) << err;
  std::vector<std::vector<std::uint8_t>> frames;
  // Each offset points past the chunk header, at the pixels, so a frame ends kChunk − 8 = 256
  // bytes further on.
  for (std::uint64_t at : parts.viaIdx1)
    frames.emplace_back(video.file->begin() + std::ptrdiff_t(at),
                        video.file->begin() + std::ptrdiff_t(at + kChunk - 8));
  return frames;
}

}  // namespace

TEST(FrameWriter, WritesEveryFrameHandedInInOrderWhenFinished) {
  auto video = openVideo();
  std::string err;
  auto writer =
      FrameWriter::start(kSide, kSide, RowOrder::TopDown, AlphaForm::Premultiplied, 3, &err);
  ASSERT_TRUE(writer) << err;
  std::atomic<int> progress = 0;
  writer->writeInto(*video->avi, progress);
  // Forty frames through three buffers: the loop can only end if written buffers come back for
  // drawing.
  for (int i = 0; i < 40; ++i) ASSERT_TRUE(handIn(*writer, i));
  ASSERT_TRUE(writer->finish(&err)) << err;  // straight after the last frame was handed in
  EXPECT_EQ(progress, 39) << "the progress the last frame written stands for";
  ASSERT_TRUE(video->avi->close(&err)) << err;
  const auto frames = framesOf(*video);
  ASSERT_EQ(frames.size(), 40u);
  for (int i = 0; i < 40; ++i)
    EXPECT_EQ(frames[i], reversedRows(patternFrame(kSide, kSide, i), kSide, kSide)) << i;
}

TEST(FrameWriter, AFailedWriteStopsTheWritingAndIsTheReason) {
  auto video = openVideo();
  // Room for 5 · 264 + 30 = 1350 more bytes: five whole frames, and a sixth that breaks off after
  // 30 bytes.
  video->sink->setCapacity(video->sink->size() + 5 * kChunk + 30);  // the sixth frame fails
  std::string err;
  auto writer =
      FrameWriter::start(kSide, kSide, RowOrder::BottomUp, AlphaForm::Premultiplied, 3, &err);
  ASSERT_TRUE(writer) << err;
  std::atomic<int> progress = 0;
  writer->writeInto(*video->avi, progress);
  int handed = 0;
  while (handed < 1000 && handIn(*writer, handed)) ++handed;
  // How many frames were taken depends on the threads, as some are queued before the failure is
  // known. Hence only the bound of 1000 is checked, which also ends the loop if no frame is ever
  // refused.
  EXPECT_LT(handed, 1000) << "the writer went on taking frames after a failed write";
  EXPECT_FALSE(writer->finish(&err));
  EXPECT_FALSE(err.empty());
  EXPECT_EQ(progress, 4) << "the progress of the last frame that was written";
  video->sink->setCapacity(~0ull);  // room for the index, as after a full disk was cleared
  ASSERT_TRUE(video->avi->close(&err)) << err;
  const auto frames = framesOf(*video);
  ASSERT_EQ(frames.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(frames[i], patternFrame(kSide, kSide, i)) << i;
}
