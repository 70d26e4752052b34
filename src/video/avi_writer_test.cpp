// Files written to disk and read back by ffprobe, ffmpeg and mediainfo.
#include "video/avi_writer.h"

#include <gtest/gtest.h>

#include "tests/frame_patterns.h"
#include "tests/media_probe.h"
#include "tests/temp_files.h"
#include "tests/memory_sink.h"

namespace {

// Writes `frames` pattern frames given top-down, as the drawing surface holds them, and
// returns them in that order.
std::string writeAvi(const std::filesystem::path& path, int width, int height, int frames,
                     AviLimits limits = {}) {
  std::string err;
  std::optional<AviWriter> writer = AviWriter::open(path, &err, limits);
  EXPECT_TRUE(writer) << err;
  // A function that returns a value cannot use ASSERT, so the empty writer is caught here before
  // it is dereferenced.
  if (!writer) return {};
  EXPECT_TRUE(writer->createStream(makeStreamInfo(width, height), &err)) << err;
  EXPECT_TRUE(writer->setFormat(makeBitmapInfoHeader(width, height), &err)) << err;
  std::string topDown;
  for (int i = 0; i < frames; ++i) {
    const auto pixels = patternFrame(width, height, i);
    EXPECT_TRUE(writer->writeFrame(frameOf(pixels, width, height, RowOrder::TopDown), &err)) << err;
    // All frames in one string without gaps, the form in which decodeFrames gives back a file.
    topDown.append(pixels.begin(), pixels.end());
  }
  EXPECT_TRUE(writer->close(&err)) << err;
  return topDown;
}

// A failed ASSERT here leaves only this helper; the calling test goes on.
void expectProbe(const std::filesystem::path& path, int width, int height, long frames) {
  VideoProbe probe;
  std::string err;
  ASSERT_TRUE(probeVideo(path, &probe, &err)) << err;
  EXPECT_EQ(probe, ourVideo(width, height, frames));
}

}  // namespace

// All cases use the same path, so each after the first writes over the file before it; the last,
// with 24,000 bytes of pixels, follows a much longer one of 828,800. Its 1,500 top-down rows go
// out as one piece each after the chunk header, 1,501 pieces in one append.
TEST(AviWriter, ReadBackFrameForFrame) {
  struct Case {
    int width, height, frames;
  } const cases[] = {{5, 4, 3},
                     {280, 280, 2},
                     {740, 280, 1},
                     {2, 1500, 2}};  // more rows than one gathered write takes
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const auto path = dir / "out.avi";
    const std::string written = writeAvi(path, c.width, c.height, c.frames);
    expectProbe(path, c.width, c.height, c.frames);
    std::string decoded, err;
    ASSERT_TRUE(decodeFrames(path, &decoded, &err)) << err;
    // Compared as a bool so that a mismatch prints a size and not hundreds of thousands of raw
    // bytes.
    EXPECT_TRUE(decoded == written) << "decoded " << decoded.size() << " bytes";
    EXPECT_EQ(mediaInfoFrameCount(path), c.frames);
  }
}

// With no frames, close finds nothing new to count and makes no update, so the file must be
// readable just as setFormat left it.
TEST(AviWriter, NoFramesIsAReadableEmptyVideo) {
  TempDir dir;
  const auto path = dir / "empty.avi";
  writeAvi(path, 50, 280, 0);
  expectProbe(path, 50, 280, 0);
  std::string decoded, err;
  ASSERT_TRUE(decodeFrames(path, &decoded, &err)) << err;
  EXPECT_TRUE(decoded.empty());
}

TEST(AviWriter, BottomUpFramesReadBackUpright) {
  TempDir dir;
  std::string err;
  auto writer = AviWriter::open(dir / "up.avi", &err);
  ASSERT_TRUE(writer) << err;
  ASSERT_TRUE(writer->createStream(makeStreamInfo(4, 3), &err));
  ASSERT_TRUE(writer->setFormat(makeBitmapInfoHeader(4, 3), &err)) << err;
  const auto bottomUp = patternFrame(4, 3, 9);
  ASSERT_TRUE(writer->writeFrame(frameOf(bottomUp, 4, 3, RowOrder::BottomUp), &err)) << err;
  ASSERT_TRUE(writer->close(&err)) << err;
  std::string decoded;
  ASSERT_TRUE(decodeFrames(dir / "up.avi", &decoded, &err)) << err;
  // The decoder gives the top row first, the reverse of the order in which this frame was passed.
  const auto upright = reversedRows(bottomUp, 4, 3);
  EXPECT_EQ(decoded, std::string(upright.begin(), upright.end()));
}

TEST(AviWriter, OpenDmlSegmentsReadBack) {
  TempDir dir;
  const auto path = dir / "segments.avi";
  // A chunk is 64 × 64 × 4 + 8 = 16,392 bytes; 18 make 295,056 and a 19th would pass 300,000. The
  // 400 frames take 23 segments, the last with 4 frames, well under the 256 allowed.
  const AviLimits limits{300'000, 256};  // 18 frames of 16 KiB per segment
  const int frames = 400;
  const std::string written = writeAvi(path, 64, 64, frames, limits);
  std::string decoded, err;
  ASSERT_TRUE(decodeFrames(path, &decoded, &err)) << err;
  // Lengths must agree first, so that the loop compares whole frames and can name the first that
  // differs.
  ASSERT_EQ(decoded.size(), written.size());
  for (int i = 0; i < frames; ++i)
    ASSERT_TRUE(decoded.compare(i * 16384, 16384, written, i * 16384, 16384) == 0) << "frame " << i;
  expectProbe(path, 64, 64, frames);
  EXPECT_EQ(mediaInfoFrameCount(path), frames);
}

TEST(AviWriter, OpenFailsInAMissingFolder) {
  TempDir dir;
  const auto path = dir / "missing" / "out.avi";
  std::string err;
  EXPECT_FALSE(AviWriter::open(path, &err));
  // The message has to name the file as well as the system's reason.
  EXPECT_NE(err.find(path.string()), std::string::npos) << err;
  EXPECT_NE(err.find("No such file"), std::string::npos) << err;
}

TEST(AviWriter, MovedWriterKeepsWritingAndClosesOnce) {
  TempDir dir;
  std::string err;
  auto opened = AviWriter::open(dir / "moved.avi", &err);
  ASSERT_TRUE(opened) << err;
  AviWriter first = std::move(*opened);
  ASSERT_TRUE(first.createStream(makeStreamInfo(2, 2), &err));
  ASSERT_TRUE(first.setFormat(makeBitmapInfoHeader(2, 2), &err)) << err;
  const auto pixels = patternFrame(2, 2, 1);
  ASSERT_TRUE(first.writeFrame(frameOf(pixels, 2, 2, RowOrder::TopDown), &err)) << err;
  AviWriter second(std::make_unique<MemorySink>());
  second = std::move(first);  // closes what `second` held before
  ASSERT_TRUE(second.writeFrame(frameOf(pixels, 2, 2, RowOrder::TopDown), &err)) << err;
  // One frame went in through each of the two writers, so the count has to move along with the
  // open file.
  EXPECT_EQ(second.framesWritten(), 2u);
  EXPECT_TRUE(second.close(&err)) << err;
  // A second close reports success again, and the probe below still finds both frames.
  EXPECT_TRUE(second.close(&err)) << err;
  expectProbe(dir / "moved.avi", 2, 2, 2);
}
