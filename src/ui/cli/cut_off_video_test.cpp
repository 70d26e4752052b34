// A conversion into each format cut off on the way, by a kill or by a full disk: the file it
// leaves plays, holds every frame up to where its writing was a second before, and those are
// the frames the finished run makes. After a full disk the message says how many it holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "tests/encoded_formats.h"
#include "tests/killed_video.h"
#include "tests/media_probe.h"
#include "tests/run_program.h"
#include "tests/small_file_system.h"
#include "tests/temp_files.h"
#include "tests/test_names.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSide = 280;  // one gauge
constexpr std::size_t kFrameBytes = std::size_t(4) * kSide * kSide;
constexpr int kRate = 30;

struct CutCase {
  FormatCase format;
  // About 150 frames of the chart below in this format: where the kill comes, and, half as
  // much again, the size of the full disk.
  std::uint64_t bytes;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.format.name; }

std::vector<CutCase> cutCases() {
  const std::map<std::string, std::uint64_t> bytesOf150Frames = {
      {"prores", 5'600'000}, {"qtrle", 520'000},   {"utvideo", 3'900'000},
      {"png", 1'500'000},    {"webm", 150'000}};
  std::vector<CutCase> cases{{FormatCase{"avi", VideoFormat::Avi, "rawvideo", "pix_fmt", "bgra",
                                         "", "", false, 0, true},
                              47'000'000}};
  for (const FormatCase& c : kEncodedFormats) cases.push_back({c, bytesOf150Frames.at(c.name)});
  return cases;
}

// One gauge whose value moves in every frame, a row a second.
std::string chart(int rows) {
  std::string csv = "A\n0\n100\n0\n";
  for (int row = 0; row < rows; ++row)
    csv += std::to_string(int(50 + 50 * std::sin(row / 3.0))) + "\n";
  return csv;
}

ProgramResult convert(const fs::path& input, const fs::path& output, const CutCase& c,
                      const std::function<void(int)>& whileRunning = {}) {
  return runProgram({CSV2AVI_BINARY, input.string(), "-o", output.string(), "--force",
                     "--format", c.format.name, "--fps", std::to_string(kRate)},
                    whileRunning, {"LC_ALL=C.UTF-8", "LANGUAGE="});
}

std::vector<std::string> framesOf(const fs::path& video, const std::string& decoder) {
  std::string bytes, err;
  EXPECT_TRUE(decodeFrames(video, &bytes, &err, decoder)) << err;
  std::vector<std::string> frames;
  for (std::size_t at = 0; at + kFrameBytes <= bytes.size(); at += kFrameBytes)
    frames.push_back(bytes.substr(at, kFrameBytes));
  return frames;
}

// The first `count` frames of the video equal those of the finished run of the same chart, as
// our AVI holds them; a lossy format within its tolerance in flat areas.
void expectFinishedRunsFrames(const fs::path& video, long count, const CutCase& c) {
  TempDir dir;
  const int rows = int(count / kRate) + 2;  // frames before the last row's glide are the same
  writeFile(dir / "first.csv", chart(rows));
  ASSERT_EQ(convert(dir / "first.csv", dir / "first.avi", {cutCases()[0].format, 0}).status, 0);
  const auto expected = framesOf(dir / "first.avi", "");
  const auto got = framesOf(video, c.format.decoder);
  ASSERT_GE(got.size(), std::size_t(count));
  ASSERT_GE(expected.size(), std::size_t(count));
  for (long n = 0; n < count; ++n) {
    SCOPED_TRACE("frame " + std::to_string(n));
    if (c.format.tolerance == 0) {
      ASSERT_TRUE(got[n] == expected[n]) << "a frame differs from the finished run's";
      continue;
    }
    const std::vector<std::uint8_t> want(expected[n].begin(), expected[n].end()),
        have(got[n].begin(), got[n].end());
    int checked = 0;
    ASSERT_LE(largestFlatDifference(want, have, want, kSide, kSide, &checked), c.format.tolerance);
  }
}

class CutOffVideo : public testing::TestWithParam<CutCase> {};

}  // namespace

// Killed once the file holds about 150 frames: ffprobe finds packets up to where the file
// was a second before the kill (a fragment or a cluster that was whole then, or an index
// that counted it), and they decode to the finished run's frames. The last one may be cut
// in the middle by the kill: it is not compared.
TEST_P(CutOffVideo, KilledLeavesEveryFrameUpToASecondBefore) {
  const CutCase& c = GetParam();
  TempDir dir;
  writeFile(dir / "in.csv", chart(2000));
  const fs::path video = dir / ("out" + std::string(formatExtension(c.format.format)));
  GrowthLog growth;
  const ProgramResult run = convert(dir / "in.csv", video, c, killOnceWritten(video, c.bytes, &growth));
  ASSERT_EQ(run.status, 128 + 9) << "the program was not killed: " << run.err;

  std::vector<PacketPlace> packets;
  std::string err;
  ASSERT_TRUE(probePackets(video, &packets, &err)) << err;
  ASSERT_FALSE(packets.empty()) << "no frame found in the killed file";
  const std::uint64_t secondBefore = growth.sizeASecondBefore();
  const std::uint64_t lastEnd = packets.back().offset + packets.back().size;
  // A frame may have been on its way as that second began, after the indexes of an update
  // (the AVI's comes once a second, after the frame in hand).
  std::uint64_t frame = 0;
  for (const PacketPlace& p : packets) frame = std::max(frame, p.size);
  EXPECT_GE(lastEnd + frame + 64 * 1024, secondBefore) << packets.size() << " frames found";
  RecordProperty("frames", int(packets.size()));
  expectFinishedRunsFrames(video, long(packets.size()) - 1, c);
}

// A real full disk, on a small file system of its own: exit status 1, the system's words,
// and the number of frames the file holds, which is what ffprobe finds and decodes to the
// finished run's frames.
TEST_P(CutOffVideo, AFullDiskLeavesTheFramesTheMessageCounts) {
  const CutCase& c = GetParam();
  SmallFileSystem disk(c.bytes * 3 / 2);
  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  TempDir dir;
  writeFile(dir / "in.csv", chart(2000));
  const fs::path video = disk / ("out" + std::string(formatExtension(c.format.format)));
  const ProgramResult run = convert(dir / "in.csv", video, c);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cannot write the video: " + video.string() + ": No space left on device"),
            std::string::npos)
      << run.err;
  long said = -1;
  const std::string words = "The file is a video of the ";
  const std::size_t at = run.err.find(words);
  ASSERT_NE(at, std::string::npos) << run.err;
  std::istringstream(run.err.substr(at + words.size())) >> said;
  EXPECT_GT(said, kRate) << run.err;

  std::vector<PacketPlace> packets;
  std::string err;
  ASSERT_TRUE(probePackets(video, &packets, &err)) << err;
  EXPECT_EQ(long(packets.size()), said);
  VideoProbe probe;
  ASSERT_TRUE(probeVideo(video, &probe, &err)) << err;
  EXPECT_EQ(probe.frames, said) << "frames decoded";
  expectFinishedRunsFrames(video, said, c);
}

INSTANTIATE_TEST_SUITE_P(Formats, CutOffVideo, testing::ValuesIn(cutCases()),
                         [](const auto& info) { return testNameOf(info.param.format.name); });
