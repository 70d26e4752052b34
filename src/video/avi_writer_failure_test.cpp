// Writes that fail part-way: the file keeps the frames before the failure and stays readable.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "tests/avi_contents.h"
#include "tests/file_size_limit.h"
#include "tests/frame_patterns.h"
#include "tests/media_probe.h"
#include "tests/temp_files.h"
#include "tests/memory_sink.h"
#include "video/avi_writer.h"

namespace {

constexpr int kSide = 8;  // 256-byte frames
constexpr std::uint64_t kChunk = 8 + 4 * kSide * kSide;

bool startStream(AviWriter& writer, int side, std::string* err) {
  return writer.createStream(makeStreamInfo(side, side), err) &&
         writer.setFormat(makeBitmapInfoHeader(side, side), err);
}

std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

std::vector<std::uint8_t> bytesAt(const std::vector<std::uint8_t>& file, std::uint64_t at,
                                  std::size_t n) {
  return {file.begin() + std::ptrdiff_t(at), file.begin() + std::ptrdiff_t(at + n)};
}

}  // namespace

TEST(AviWriterFailure, FrameCutOffKeepsTheEarlierFrames) {
  // Two whole frames, then a full disk, with the given room after the failed frame when the
  // file is closed. Their indexes need 88 bytes (ix00 48, idx1 40); without that room the
  // second frame makes room for the first one's.
  struct Case {
    std::uint64_t roomAfterFailure;
    bool closes;
    std::size_t frames;
  } const cases[] = {{0, false, 1}, {87, false, 1}, {88, true, 2}, {~0ull >> 1, true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roomAfterFailure);
    auto owned = std::make_unique<MemorySink>();
    MemorySink* sink = owned.get();
    const auto file = sink->bytes();
    AviWriter writer(std::move(owned), AviLimits{1 << 30, 1024, std::chrono::hours(1), 100});
    std::string err;
    ASSERT_TRUE(startStream(writer, kSide, &err)) << err;
    const std::uint64_t framesStart = sink->size();
    sink->setCapacity(framesStart + 2 * kChunk + 30);
    std::vector<std::vector<std::uint8_t>> frames;
    for (int i = 0; i < 2; ++i) {
      frames.push_back(patternFrame(kSide, kSide, i));
      ASSERT_TRUE(writer.writeFrame(frameOf(frames[i], kSide, kSide, RowOrder::BottomUp), &err))
          << err;
    }
    const auto third = patternFrame(kSide, kSide, 2);
    EXPECT_FALSE(writer.writeFrame(frameOf(third, kSide, kSide, RowOrder::BottomUp), &err));
    EXPECT_NE(err.find("no space"), std::string::npos) << err;
    EXPECT_EQ(sink->size(), framesStart + 2 * kChunk);  // the partial frame is gone
    err.clear();
    EXPECT_FALSE(writer.writeFrame(frameOf(third, kSide, kSide, RowOrder::BottomUp), &err));
    EXPECT_NE(err.find("earlier frame"), std::string::npos) << err;

    sink->setCapacity(framesStart + 2 * kChunk + c.roomAfterFailure);
    err.clear();
    EXPECT_EQ(writer.close(&err), c.closes) << err;
    EXPECT_EQ(err.find("given up") != std::string::npos, !c.closes) << err;
    EXPECT_EQ(writer.framesWritten(), c.frames);

    AviContents p;
    ASSERT_TRUE(readConsistentAvi(*file, &p, &err)) << err;
    ASSERT_EQ(p.viaIndx.size(), c.frames);
    for (std::size_t i = 0; i < c.frames; ++i)
      EXPECT_EQ(bytesAt(*file, p.viaIndx[i], frames[i].size()), frames[i]) << i;
    TempDir dir;
    writeFile(dir / "cut.avi", std::string(file->begin(), file->end()));
    VideoProbe probe;
    ASSERT_TRUE(probeVideo(dir / "cut.avi", &probe, &err)) << err;
    EXPECT_EQ(probe.frames, long(c.frames));
  }
}

TEST(AviWriterFailure, AFrameWhoseUpdateFindsNoRoomGoesWithIt) {
  // Updates after every frame; the disk takes the second frame but not the indexes after it.
  // That write failed, so the file is left as it was before it, even when room is made again
  // before the file is closed.
  auto owned = std::make_unique<MemorySink>();
  MemorySink* sink = owned.get();
  const auto file = sink->bytes();
  AviWriter writer(std::move(owned), AviLimits{1 << 30, 1024, std::chrono::hours(1), 1});
  std::string err;
  ASSERT_TRUE(startStream(writer, kSide, &err)) << err;
  const auto first = patternFrame(kSide, kSide, 0), second = patternFrame(kSide, kSide, 1);
  ASSERT_TRUE(writer.writeFrame(frameOf(first, kSide, kSide, RowOrder::BottomUp), &err)) << err;
  const std::uint64_t before = sink->size();
  sink->setCapacity(before + kChunk + 10);
  EXPECT_FALSE(writer.writeFrame(frameOf(second, kSide, kSide, RowOrder::BottomUp), &err));
  EXPECT_NE(err.find("no space"), std::string::npos) << err;
  EXPECT_EQ(sink->size(), before);
  EXPECT_EQ(writer.framesWritten(), 1u);

  sink->setCapacity(~0ull >> 1);
  err.clear();
  EXPECT_TRUE(writer.close(&err)) << err;
  EXPECT_EQ(writer.framesWritten(), 1u);
  AviContents p;
  ASSERT_TRUE(readConsistentAvi(*file, &p, &err)) << err;
  ASSERT_EQ(p.viaIndx.size(), 1u);
  EXPECT_EQ(bytesAt(*file, p.viaIndx[0], first.size()), first);
}

TEST(AviWriterFailure, FullDiskInALaterSegmentKeepsItsFrames) {
  // Segments of 5 frames; the disk fills while the seventh holds 3, with 10 bytes to spare.
  auto owned = std::make_unique<MemorySink>();
  MemorySink* sink = owned.get();
  const auto file = sink->bytes();
  AviWriter writer(std::move(owned), AviLimits{4'000, 64, std::chrono::hours(1), 100});
  std::string err, written;
  ASSERT_TRUE(startStream(writer, kSide, &err)) << err;
  int frames = 0;
  for (; frames < 40; ++frames) {
    if (frames == 33) sink->setCapacity(sink->size() + 10);
    const auto pixels = patternFrame(kSide, kSide, frames);
    if (!writer.writeFrame(frameOf(pixels, kSide, kSide, RowOrder::TopDown), &err)) break;
    written.append(pixels.begin(), pixels.end());
  }
  EXPECT_EQ(frames, 33);
  err.clear();
  EXPECT_FALSE(writer.close(&err));  // the last segment's 'ix00' costs its last frame
  EXPECT_NE(err.find("the last 1 frames were given up"), std::string::npos) << err;

  AviContents p;
  ASSERT_TRUE(readConsistentAvi(*file, &p, &err)) << err;
  EXPECT_EQ(p.top.size(), 7u);
  EXPECT_EQ(p.viaIndx.size(), 32u);
  TempDir dir;
  writeFile(dir / "cut.avi", std::string(file->begin(), file->end()));
  std::string decoded;
  ASSERT_TRUE(decodeFrames(dir / "cut.avi", &decoded, &err)) << err;
  EXPECT_TRUE(decoded == written.substr(0, 32 * 4 * kSide * kSide))
      << "decoded " << decoded.size() << " bytes";
}

TEST(AviWriterFailure, FileTooLargeKeepsTheEarlierFrames) {
  // The file stays at its limit through close, so the second frame makes room for the first
  // one's indexes, or the limit is lifted after the failed frame, as when room is made on
  // the disk, and close writes the indexes of both.
  struct Case {
    const char* what;
    bool roomBeforeClose;
    std::size_t frames;
  } const cases[] = {{"still at the limit", false, 1}, {"room again", true, 2}};
  constexpr int side = 64;
  constexpr std::uint64_t chunk = 8 + 4 * side * side;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const auto path = dir / "limited.avi";
    std::string err;
    auto writer = AviWriter::open(path, &err);
    ASSERT_TRUE(writer) << err;
    ASSERT_TRUE(startStream(*writer, side, &err)) << err;
    std::string written;
    std::optional<FileSizeLimit> limit(std::in_place,
                                       std::filesystem::file_size(path) + 2 * chunk + 20);
    for (int i = 0; i < 2; ++i) {
      const auto pixels = patternFrame(side, side, i);
      ASSERT_TRUE(writer->writeFrame(frameOf(pixels, side, side, RowOrder::TopDown), &err))
          << err;
      written.append(pixels.begin(), pixels.end());
    }
    const auto third = patternFrame(side, side, 2);
    EXPECT_FALSE(writer->writeFrame(frameOf(third, side, side, RowOrder::TopDown), &err));
    EXPECT_NE(err.find(path.string()), std::string::npos) << err;
    EXPECT_NE(err.find("File too large"), std::string::npos) << err;
    if (c.roomBeforeClose) limit.reset();
    err.clear();
    EXPECT_EQ(writer->close(&err), c.roomBeforeClose) << err;
    EXPECT_EQ(err.empty(), c.roomBeforeClose) << err;
    EXPECT_EQ(err.find(path.string()) != std::string::npos, !c.roomBeforeClose) << err;
    limit.reset();
    EXPECT_EQ(writer->framesWritten(), c.frames);

    AviContents p;
    ASSERT_TRUE(readConsistentAvi(bytesOf(readFile(path)), &p, &err)) << err;
    EXPECT_EQ(p.viaIndx.size(), c.frames);
    VideoProbe probe;
    ASSERT_TRUE(probeVideo(path, &probe, &err)) << err;
    EXPECT_EQ(probe.frames, long(c.frames));
    std::string decoded;
    ASSERT_TRUE(decodeFrames(path, &decoded, &err)) << err;
    EXPECT_TRUE(decoded == written.substr(0, c.frames * 4 * side * side))
        << "decoded " << decoded.size() << " bytes";
  }
}

TEST(AviWriterFailure, HeaderThatCannotBeWritten) {
  TempDir dir;
  const auto path = dir / "header.avi";
  std::string err;
  auto writer = AviWriter::open(path, &err);
  ASSERT_TRUE(writer) << err;
  {
    FileSizeLimit limit(100);
    ASSERT_TRUE(writer->createStream(makeStreamInfo(kSide, kSide), &err));
    EXPECT_FALSE(writer->setFormat(makeBitmapInfoHeader(kSide, kSide), &err));
    EXPECT_NE(err.find(path.string()), std::string::npos) << err;
    const auto pixels = patternFrame(kSide, kSide, 0);
    err.clear();
    EXPECT_FALSE(writer->writeFrame(frameOf(pixels, kSide, kSide, RowOrder::TopDown), &err));
    EXPECT_NE(err.find("header"), std::string::npos) << err;
    err.clear();
    EXPECT_FALSE(writer->close(&err));
    EXPECT_NE(err.find("header was not written"), std::string::npos) << err;
  }
  EXPECT_TRUE(writer->close(&err));  // a second close has nothing left to do
  EXPECT_EQ(writer->framesWritten(), 0u);
}
