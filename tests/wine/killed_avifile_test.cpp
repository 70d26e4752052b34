// The Windows program killed while it writes, its file then opened with Windows' own AVI
// reader (AVIFile): a single-RIFF file reads as a video of the frames its header counts, or of
// those its index lists where the kill came amid an update, and they are the frames ffmpeg
// decodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "tests/avi_contents.h"
#include "tests/killed_video.h"
#include "tests/media_probe.h"
#include "tests/temp_files.h"
#include "tests/wine/wine_run.h"

namespace fs = std::filesystem;

namespace {

constexpr int kGauges = 2;
constexpr std::size_t kRowBytes = 4 * (230 * kGauges + 50), kRows = 280;
constexpr std::size_t kFrameBytes = kRowBytes * kRows;

// Each frame of AVIFile's raw output (rows bottom-up) turned upright and hashed.
std::vector<std::size_t> rawFrameHashes(const fs::path& raw) {
  std::ifstream in(raw, std::ios::binary);
  std::vector<std::size_t> hashes;
  std::string frame(kFrameBytes, '\0'), upright;
  while (in.read(frame.data(), std::streamsize(frame.size()))) {
    upright.clear();
    for (std::size_t row = kRows; row-- > 0;) upright.append(frame, row * kRowBytes, kRowBytes);
    hashes.push_back(std::hash<std::string>{}(upright));
  }
  return hashes;
}

class KilledWindowsConversion : public testing::TestWithParam<std::uintmax_t> {};

TEST_P(KilledWindowsConversion, ReadsInAviFileAsTheFramesItsHeaderCounts) {
  TempDir dir;
  writeFile(dir / "in.csv", movingChart(kGauges, 2000));
  GrowthLog growth;
  const ProgramResult run = runUnderWine(
      windowsBuild() / "csv2avi.exe",
      {windowsPath(dir / "in.csv"), "-o", windowsPath(dir / "out.avi"), "-q"},
      killOnceWritten(dir / "out.avi", GetParam(), &growth));
  ASSERT_EQ(run.status, 128 + 9) << "the program was not killed: " << run.err;

  AviContents p;
  std::string err;
  ASSERT_TRUE(readConsistentAvi(readBytes(dir / "out.avi"), &p, &err, false)) << err;
  ASSERT_EQ(p.top.size(), 1u) << "past the first RIFF, which AVIFile does not read";
  const long counted = long(p.strhLength);
  EXPECT_GT(counted, 0);

  const ProgramResult read = runUnderWine(windowsBuild() / "avi_read_back.exe",
                                          {windowsPath(dir / "out.avi"), windowsPath(dir / "raw")});
  ASSERT_EQ(read.status, 0) << read.err;
  long frames = -1;
  std::istringstream(read.out) >> frames;
  // Killed between an update's writes, 'idx1' may already list frames that the header does
  // not count yet, and AVIFile takes the larger of the two (Wine's does so by design); before
  // the first 'idx1', it finds the frames in 'movi' (avifile_update_test.cpp has each instant).
  EXPECT_TRUE(aCountOfTheFirstRiff(p, frames))
      << "AVIFile reads " << frames << " frames; the header counts " << counted << ", 'idx1' lists "
      << p.viaIdx1.size() << ", 'movi' holds " << p.scanned.size();

  std::vector<std::size_t> decoded;
  decodeEachFrame(dir / "out.avi", kFrameBytes,
                  [&](long, const std::string& f) { decoded.push_back(std::hash<std::string>{}(f)); },
                  &err);
  const std::vector<std::size_t> viaAviFile = rawFrameHashes(dir / "raw");
  ASSERT_EQ(viaAviFile.size(), std::size_t(frames));
  // ffmpeg goes by the OpenDML index, which an update brings up to date after 'idx1'.
  ASSERT_GE(decoded.size(), std::size_t(counted)) << err;
  const std::size_t both = std::min(decoded.size(), viaAviFile.size());
  EXPECT_TRUE(std::equal(viaAviFile.begin(), viaAviFile.begin() + long(both), decoded.begin()))
      << "AVIFile's frames differ from ffmpeg's";
}

// Soon after the start (past the first update), and well into the first RIFF.
INSTANTIATE_TEST_SUITE_P(Moments, KilledWindowsConversion,
                         testing::Values(std::uintmax_t(150'000'000), std::uintmax_t(500'000'000)));

}  // namespace
