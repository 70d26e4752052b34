// A file past the first 1 GiB RIFF with the product's limits, read back in full.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "tests/frame_patterns.h"
#include "tests/media_probe.h"
#include "tests/temp_files.h"
#include "video/avi_writer.h"

namespace {

constexpr int kWidth = 740, kHeight = 280;  // two gauges: 828,800 bytes a frame
constexpr int kFrames = 1400;               // about 1.16 GB

// A cheap picture that tells frames apart: the base pattern with the frame number in the
// first pixel of the top row.
void stampFrame(std::vector<std::uint8_t>& topDown, int number) {
  std::memcpy(topDown.data(), &number, sizeof number);
}

}  // namespace

TEST(AviWriterLarge, PastOneGibReadsBackEveryFrame) {
  TempDir dir;
  std::error_code ec;
  const auto space = std::filesystem::space(dir.path(), ec);
  if (ec || space.available < 2'000'000'000u)
    GTEST_SKIP() << "needs 2 GB free in " << dir.path() << " for a 1.16 GB video";
  const auto path = dir / "large.avi";
  std::string err;
  auto writer = AviWriter::open(path, &err);
  ASSERT_TRUE(writer) << err;
  ASSERT_TRUE(writer->createStream(makeStreamInfo(kWidth, kHeight), &err));
  ASSERT_TRUE(writer->setFormat(makeBitmapInfoHeader(kWidth, kHeight), &err)) << err;
  std::vector<std::uint8_t> pixels = patternFrame(kWidth, kHeight, 0);
  for (int i = 0; i < kFrames; ++i) {
    stampFrame(pixels, i);
    ASSERT_TRUE(writer->writeFrame(frameOf(pixels, kWidth, kHeight, RowOrder::TopDown), &err))
        << "frame " << i << ": " << err;
  }
  ASSERT_TRUE(writer->close(&err)) << err;
  ASSERT_GT(std::filesystem::file_size(path), std::uint64_t(1) << 30);

  const std::string base(pixels.begin() + 4, pixels.end());
  long mismatches = 0;
  const long frames = decodeEachFrame(
      path, pixels.size(),
      [&](long index, const std::string& frame) {
        int number = -1;
        std::memcpy(&number, frame.data(), sizeof number);
        if (number != index || frame.compare(4, std::string::npos, base) != 0) ++mismatches;
      },
      &err);
  EXPECT_EQ(frames, kFrames) << err;
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(mediaInfoFrameCount(path), kFrames);
  std::string out;
  ASSERT_EQ(runCommand("ffprobe -v error -select_streams v:0 -show_entries stream=nb_frames "
                       "-of csv=p=0 " +
                           shellQuoted(path),
                       &out),
            0);
  EXPECT_EQ(std::stol(out), kFrames);
}
