// The size of a finished AVI, worked out before its first frame, against the file the writer
// makes. Updates come only when a segment is full and at close, so that no index is
// replaced: what the clock adds on top is not part of the size.
#include "video/avi_file_size.h"

#include <gtest/gtest.h>

#include "tests/frame_patterns.h"
#include "tests/memory_sink.h"

namespace {

std::uint64_t writtenBytes(const VideoShape& shape, int frames, const AviLimits& limits) {
  auto sink = std::make_unique<MemorySink>();
  const auto bytes = sink->bytes();
  AviWriter writer(std::move(sink), limits);
  std::string err;
  EXPECT_TRUE(writer.createStream(makeStreamInfo(shape.width, shape.height, shape.rate), &err));
  EXPECT_TRUE(writer.setFormat(makeBitmapInfoHeader(shape.width, shape.height), &err)) << err;
  const auto pixels = patternFrame(shape.width, shape.height, 0);
  for (int i = 0; i < frames; ++i)
    EXPECT_TRUE(writer.writeFrame(frameOf(pixels, shape.width, shape.height, RowOrder::TopDown),
                                  &err))
        << err;
  EXPECT_TRUE(writer.close(&err)) << err;
  return bytes->size();
}

TEST(AviFileSize, IsTheSizeOfTheFinishedFile) {
  const AviLimits noneReplaced{6'000, 64, std::chrono::hours(1), 1'000'000};
  struct Case {
    VideoShape shape;
    int frames;
    AviLimits limits;
  } const cases[] = {
      {{280, 280, {1, 1}}, 0, {}},
      {{280, 280, {1, 1}}, 3, {}},
      {{970, 280, {30000, 1001}}, 2, {}},
      {{5, 3, {1, 1}}, 1, noneReplaced},   // the width of a row is no multiple of four bytes
      {{8, 6, {1, 1}}, 24, noneReplaced},  // 25 frames fill the first segment
      {{8, 6, {1, 1}}, 25, noneReplaced},
      {{8, 6, {1, 1}}, 26, noneReplaced},
      {{8, 6, {1, 1}}, 83, noneReplaced},  // and 26 each later one: a last one of 6
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.shape.width) + "x" + std::to_string(c.shape.height) + ", " +
                 std::to_string(c.frames) + " frames");
    EXPECT_EQ(aviFileBytes(std::uint64_t(c.frames), c.shape, c.limits),
              writtenBytes(c.shape, c.frames, c.limits));
  }
}

// An hour at 30 frames a second of four gauges: the frames and their chunk headers, an
// entry of eight bytes for each in the segments' indexes, and what little else there is (the
// header, the first segment's AVI 1.0 index, the segments' own headers).
TEST(AviFileSize, OfAnHourOfFourGaugesAtThirtyFramesASecond) {
  const std::uint64_t bytes = aviFileBytes(108'000, {970, 280, {30, 1}});
  const std::uint64_t framesAndEntries = 108'000ull * (970 * 280 * 4 + 8 + 8);
  EXPECT_GT(bytes, framesAndEntries);
  EXPECT_LT(bytes, framesAndEntries + 60'000);
}

}  // namespace
