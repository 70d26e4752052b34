// A command-line conversion killed with SIGKILL while it writes: the file it leaves is a
// video of every frame up to the writer's last update, at most a second of writing behind,
// and those frames are the finished run's. And one whose disk fills up: a message, exit
// status 1, and a finished video of the frames that fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/avi_contents.h"
#include "tests/file_size_limit.h"
#include "tests/killed_video.h"
#include "tests/media_probe.h"
#include "tests/run_program.h"
#include "tests/temp_files.h"

namespace fs = std::filesystem;

namespace {

constexpr int kGauges = 4;
constexpr std::size_t kFrameBytes = 4 * (230 * kGauges + 50) * 280;  // about 1.09 MB

std::vector<std::size_t> frameHashes(const fs::path& avi, std::string* err) {
  std::vector<std::size_t> hashes;
  decodeEachFrame(avi, kFrameBytes,
                  [&](long, const std::string& frame) {
                    hashes.push_back(std::hash<std::string>{}(frame));
                  },
                  err);
  return hashes;
}

struct Moment {
  const char* name;
  std::uintmax_t bytes;  // written when the program is killed
};

void PrintTo(const Moment& m, std::ostream* os) { *os << m.name; }

// The finished run's frames of the first `rows` rows, as ffmpeg decodes them.
std::vector<std::size_t> referenceHashes(const TempDir& dir, long rows) {
  writeFile(dir / "first.csv", movingChart(kGauges, int(rows)));
  const ProgramResult reference = runProgram(
      {CSV2AVI_BINARY, (dir / "first.csv").string(), "-o", (dir / "first.avi").string(), "-q"});
  EXPECT_EQ(reference.status, 0) << reference.err;
  std::string err;
  auto hashes = frameHashes(dir / "first.avi", &err);
  EXPECT_EQ(hashes.size(), std::size_t(rows)) << err;
  return hashes;
}

void killAndCheck(const Moment& moment) {
  TempDir dir;
  writeFile(dir / "in.csv", movingChart(kGauges, 1500));  // about 1.6 GB when finished
  GrowthLog growth;
  const ProgramResult run =
      runProgram({CSV2AVI_BINARY, (dir / "in.csv").string(), "-o", (dir / "out.avi").string(),
                  "--quiet"},
                 killOnceWritten(dir / "out.avi", moment.bytes, &growth));
  ASSERT_EQ(run.status, 128 + 9) << "the program was not killed: " << run.err;

  const std::vector<std::uint8_t> bytes = readBytes(dir / "out.avi");
  AviContents p;
  std::string err;
  ASSERT_TRUE(readConsistentAvi(bytes, &p, &err, false)) << err;
  const long counted = long(p.strhLength), present = framePresent(bytes);
  const long lastSecond = long(growth.lastSecond() / kFrameBytes);
  testing::Test::RecordProperty("counted", int(counted));
  testing::Test::RecordProperty("present", int(present));
  testing::Test::RecordProperty("lastSecond", int(lastSecond));
  testing::Test::RecordProperty("segments", int(p.top.size()));
  EXPECT_GT(counted, 0);
  EXPECT_LE(present - counted, lastSecond + 1)
      << counted << " of " << present << " frames counted; " << lastSecond
      << " written in the last second";
  // Killed between an update's writes, the indexes may already list frames that the header
  // does not count yet: a reader may go by either.
  const long listed = long(std::max(p.viaIdx1.size(), p.viaIndx.size()));
  const long mediaInfo = mediaInfoFrameCount(dir / "out.avi");
  EXPECT_TRUE(mediaInfo == counted || mediaInfo == listed)
      << "mediainfo counts " << mediaInfo << " frames; the header " << counted
      << ", the indexes " << listed;

  const auto finished = referenceHashes(dir, counted);
  const auto killed = frameHashes(dir / "out.avi", &err);
  ASSERT_GE(killed.size(), finished.size()) << "ffmpeg decoded fewer frames than counted";
  EXPECT_TRUE(std::equal(finished.begin(), finished.end(), killed.begin()))
      << "a decoded frame differs from the finished run's";
}

class KilledConversion : public testing::TestWithParam<Moment> {};

TEST_P(KilledConversion, LeavesAVideoOfTheFramesWrittenUpToTheLastUpdate) {
  killAndCheck(GetParam());
}

// Past the first RIFF the file is some 1.2 GB: its own label, as with the other large files.
class KilledConversionLarge : public testing::TestWithParam<Moment> {};

TEST_P(KilledConversionLarge, LeavesAVideoOfTheFramesWrittenUpToTheLastUpdate) {
  killAndCheck(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Moments, KilledConversion,
                         testing::Values(Moment{"early", 150 * kFrameBytes},
                                         Moment{"midFirstRiff", 550'000'000}),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Moments, KilledConversionLarge,
                         testing::Values(Moment{"pastOneGib", 1'250'000'000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FullDisk, LeavesAFinishedVideoOfTheFramesThatFit) {
  TempDir dir;
  writeFile(dir / "in.csv", movingChart(kGauges, 1500));
  ProgramResult run;
  {
    FileSizeLimit limit(300'000'000);  // the program inherits the limit
    run = runProgram({CSV2AVI_BINARY, (dir / "in.csv").string(), "-o",
                      (dir / "out.avi").string()},
                     {}, {"LC_ALL=C.UTF-8", "LANGUAGE="});
  }
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cannot write the video: " + (dir / "out.avi").string() +
                         ": File too large"),
            std::string::npos)
      << run.err;
  AviContents p;
  std::string err;
  ASSERT_TRUE(readConsistentAvi(readBytes(dir / "out.avi"), &p, &err)) << err;
  const long frames = long(p.strhLength);
  // All but a part of a frame's room is used; the indexes need far less than a frame.
  EXPECT_EQ(frames, long(300'000'000 / (kFrameBytes + 8 + 24)));
  EXPECT_EQ(mediaInfoFrameCount(dir / "out.avi"), frames);
  const auto written = frameHashes(dir / "out.avi", &err);
  EXPECT_TRUE(written == referenceHashes(dir, frames)) << err;
}

}  // namespace
