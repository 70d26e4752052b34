// Conversions into each encoded format through the program, as a user asks for them, read back
// by ffprobe and decoded by ffmpeg against the same conversion into our own AVI.
#include <gtest/gtest.h>

#include "base/straight_alpha.h"
#include "tests/encoded_formats.h"
#include "tests/file_size_limit.h"
#include "tests/media_probe.h"
#include "tests/run_program.h"
#include "tests/temp_files.h"
#include "tests/test_names.h"

namespace fs = std::filesystem;

namespace {

// Three rows 0.25 s apart at 10 frames a second: 7.5 frames, rounded up.
const char kChart[] = "速度,rpm\n0,-20\n100,50\n1,0\n50,15\n100,50\n-5,7\n";
const std::vector<std::string> kTiming = {"--fps", "10", "--row-seconds", "0.25"};
constexpr int kFrames = 8;
constexpr int kWidth = 510, kHeight = 280;

ProgramResult csv2avi(std::vector<std::string> args,
                      const std::function<void(int)>& whileRunning = {}) {
  args.insert(args.begin(), CSV2AVI_BINARY);
  return runProgram(args, whileRunning, {"LC_ALL=C.UTF-8", "LANGUAGE="});
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<std::uint8_t> decodedFrames(const fs::path& video, const std::string& decoder) {
  std::string bytes, err;
  EXPECT_TRUE(decodeFrames(video, &bytes, &err, decoder)) << err;
  return {bytes.begin(), bytes.end()};
}

std::vector<std::uint8_t> frameAt(const std::vector<std::uint8_t>& frames, int n) {
  const std::size_t size = std::size_t(4) * kWidth * kHeight;
  if (frames.size() < (std::size_t(n) + 1) * size) return {};
  return {frames.begin() + std::ptrdiff_t(n * size), frames.begin() + std::ptrdiff_t((n + 1) * size)};
}

class FormatConversion : public testing::TestWithParam<FormatCase> {};

}  // namespace

TEST_P(FormatConversion, HoldsTheDrawnFramesWithStraightAlpha) {
  const FormatCase& c = GetParam();
  TempDir dir;
  writeFile(dir / "ride.csv", kChart);
  const std::string input = (dir / "ride.csv").string();
  const ProgramResult r = csv2avi(std::vector<std::string>{input, "--format", c.name} + kTiming);
  ASSERT_EQ(r.status, 0) << r.err;
  const fs::path video = dir / ("ride" + std::string(formatExtension(c.format)));
  EXPECT_EQ(r.out, video.string() + "\n") << "named with the format's extension";

  VideoProbe probe;
  std::string err;
  ASSERT_TRUE(probeVideo(video, &probe, &err)) << err;
  EXPECT_EQ(probe.codec, c.codec);
  EXPECT_EQ(probe.frameRate, "10/1");
  EXPECT_EQ(probe.frames, kFrames);
  std::map<std::string, std::string> entries;
  ASSERT_TRUE(probeEntries(video, "stream=pix_fmt:stream_tags=alpha_mode", &entries, &err)) << err;
  EXPECT_EQ(entries[c.alphaKey], c.alphaValue);

  // The same frames in our own AVI, premultiplied, are the reference.
  ASSERT_EQ(csv2avi(std::vector<std::string>{input, "-o", (dir / "ref.avi").string(), "--alpha",
                                             "premultiplied"} + kTiming)
                .status, 0);
  const auto reference = decodedFrames(dir / "ref.avi", "");
  const auto decoded = decodedFrames(video, c.decoder);
  ASSERT_EQ(decoded.size(), reference.size());
  for (int n = 0; n < kFrames; ++n) {
    SCOPED_TRACE("frame " + std::to_string(n));
    const auto drawn = frameAt(reference, n);
    auto straight = drawn;
    straightPixels(drawn.data(), straight.data(), straight.size() / 4);
    const auto got = frameAt(decoded, n);
    if (c.tolerance == 0) {
      EXPECT_TRUE(got == straight) << "a lossless format changed the drawn frame";
      continue;
    }
    int checked = 0;
    EXPECT_LE(largestFlatDifference(drawn, got, straight, kWidth, kHeight, &checked),
              c.tolerance);
    EXPECT_GT(checked, kWidth * kHeight / 4);
  }
}

// Ctrl+C: the container is finished with the frames so far, and plays.
TEST_P(FormatConversion, InterruptKeepsAPlayableFile) {
  const FormatCase& c = GetParam();
  TempDir dir;
  std::string csv = "A\n0\n100\n0\n";
  for (int row = 0; row < 2000; ++row) csv += std::to_string(row % 101) + "\n";
  writeFile(dir / "in.csv", csv);
  const fs::path video = dir / ("out" + std::string(formatExtension(c.format)));
  const ProgramResult r =
      csv2avi({(dir / "in.csv").string(), "-o", video.string(), "--format", c.name, "--fps", "30"},
              interruptOnceWritten(video, 64 * 1024));
  EXPECT_EQ(r.status, 130) << r.err;
  EXPECT_EQ(r.err, "csv2avi: stopped; " + video.string() + " holds the frames written so far\n");
  VideoProbe probe;
  std::string err;
  ASSERT_TRUE(probeVideo(video, &probe, &err)) << err;
  EXPECT_GT(probe.frames, 0);
  EXPECT_LT(probe.frames, 60'000);
  EXPECT_EQ(decodedFrames(video, c.decoder).size(), std::size_t(probe.frames) * 4 * 280 * 280);
}

// A disk that fills: exit 1 with the system's words and the path, as for the AVI.
TEST_P(FormatConversion, AFullDiskFailsWithTheReason) {
  const FormatCase& c = GetParam();
  TempDir dir;
  writeFile(dir / "ride.csv", kChart);
  const fs::path video = dir / ("ride" + std::string(formatExtension(c.format)));
  ProgramResult r;
  {
    FileSizeLimit limit(1500);  // the program inherits the limit
    r = csv2avi(std::vector<std::string>{(dir / "ride.csv").string(), "--format", c.name} +
                kTiming);
  }
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot write the video: " + video.string() + ": File too large"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.out, "");
}

// A video named by -o with another kind of file's extension: a warning that names both, and
// the video written all the same; -q leaves the warning out; with --strict, exit 1 and
// nothing written.
TEST(FormatConversionName, AMisnamedVideoWarnsAndStrictWritesNothing) {
  struct Case {
    std::vector<std::string> format;
    const char* output;
    const char* warning;  // after the output's path
    const char* codec;    // of the video written
  } const cases[] = {
      {{"--format", "webm"}, "ride.avi",
       ": warning: --format webm writes WebM, but the name ends in .avi; players and editors "
       "go by the name: use .webm\n", "vp9"},
      {{}, "ride.MOV",
       ": warning: --format avi writes AVI, but the name ends in .MOV; players and editors go "
       "by the name: use .avi\n", "rawvideo"},
      {{"--format", "png"}, "ride",
       ": warning: --format png writes QuickTime, but the name has no extension; players and "
       "editors go by the name: use .mov\n", "png"},
  };
  const std::string refused =
      "csv2avi: error: the video's name does not fit its format; nothing written because of "
      "--strict\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    TempDir dir;
    writeFile(dir / "in.csv", kChart);
    const fs::path video = dir / c.output;
    const auto args = std::vector<std::string>{(dir / "in.csv").string(), "-o", video.string()} +
                      c.format + kTiming;
    // Quiet, --strict still looks at the name: a misnamed video is refused all the same.
    for (const std::vector<std::string>& strictness :
         {std::vector<std::string>{"--strict"}, std::vector<std::string>{"--strict", "-q"}}) {
      const ProgramResult strict = csv2avi(args + strictness);
      EXPECT_EQ(strict.status, 1) << strictness.size();
      EXPECT_EQ(strict.err, "csv2avi: " + video.string() + c.warning + refused);
      EXPECT_EQ(strict.out, "");
      EXPECT_FALSE(fs::exists(video));
    }

    const ProgramResult warned = csv2avi(args);
    EXPECT_EQ(warned.status, 0) << warned.err;
    EXPECT_EQ(warned.err, "csv2avi: " + video.string() + c.warning);
    EXPECT_EQ(warned.out, video.string() + "\n");
    VideoProbe probe;
    std::string err;
    ASSERT_TRUE(probeVideo(video, &probe, &err)) << err;
    EXPECT_EQ(probe.codec, c.codec);

    const ProgramResult quiet = csv2avi(args + std::vector<std::string>{"-q", "--force"});
    EXPECT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, FormatConversion, testing::ValuesIn(kEncodedFormats),
                         [](const auto& info) { return testNameOf(info.param.name); });
