// The command line as a user meets it: the built program, run with arguments.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <thread>

#include "tests/file_size_limit.h"
#include "tests/media_probe.h"
#include "tests/run_program.h"
#include "tests/temp_files.h"
#include "video/avi_index.h"

namespace fs = std::filesystem;

namespace {

const char kChart[] = "速度,rpm\n0,-20\n100,50\n1,0\n50,15\n100,50\n-5,abc\n";

ProgramResult csv2avi(std::vector<std::string> args,
                      const std::function<void(int)>& whileRunning = {}) {
  args.insert(args.begin(), CSV2AVI_BINARY);
  return runProgram(args, whileRunning);
}

long framesIn(const fs::path& avi) {
  VideoProbe probe;
  std::string err;
  EXPECT_TRUE(probeVideo(avi, &probe, &err)) << err;
  return probe.frames;
}

TEST(CommandLine, UsageErrorsExitWithTwoAndShowTheUsage) {
  const std::vector<std::vector<std::string>> cases = {
      {}, {"--bogus", "a.csv"}, {"a.csv", "b.csv"}, {"a.csv", "-o"},
      {"--preview", "a.csv", "--row", "0"}, {"--preview", "a.csv", "--row", "x"}};
  for (const auto& args : cases) {
    const ProgramResult r = csv2avi(args);
    EXPECT_EQ(r.status, 2) << testing::PrintToString(args);
    EXPECT_NE(r.err.find("usage: csv2avi"), std::string::npos) << r.err;
  }
}

TEST(CommandLine, HelpAndVersion) {
  const ProgramResult help = csv2avi({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("usage: csv2avi"), std::string::npos);
  const ProgramResult version = csv2avi({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("csv2avi ") + CSV2AVI_VERSION + "\n");
}

TEST(CommandLine, ConvertsBesideTheInputAndPrintsWhereTheVideoWent) {
  struct Case {
    const char* folder;
    const char* input;
    const char* video;
  } const cases[] = {
      {"rides", "ride.2024.csv", "ride.avi"},
      {"my.rides", "ride.csv", "ride.avi"},  // a dot in the folder's name is not the input's
  };
  for (const Case& c : cases) {
    TempDir dir;
    fs::create_directory(dir / c.folder);
    const fs::path input = dir / c.folder / c.input;
    writeFile(input, kChart);
    const ProgramResult r = csv2avi({input.string(), "--quiet"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, (dir / c.folder / c.video).string() + "\n");
    EXPECT_EQ(framesIn(dir / c.folder / c.video), 3) << c.folder << "/" << c.input;
  }
}

TEST(CommandLine, ConvertsTheBundledExample) {
  TempDir dir;
  const ProgramResult r = csv2avi({std::string(CSV2AVI_SOURCE_DIR) + "/examples/ride.csv", "-o",
                                   (dir / "ride.avi").string(), "--quiet"});
  EXPECT_EQ(r.status, 0) << r.err;
  VideoProbe probe;
  std::string err;
  ASSERT_TRUE(probeVideo(dir / "ride.avi", &probe, &err)) << err;
  EXPECT_EQ(probe.width, 740);
  EXPECT_EQ(probe.frames, 30);
}

TEST(CommandLine, ReplacesAnExistingFileOnlyWhenForced) {
  TempDir dir;
  writeFile(dir / "in.csv", kChart);
  writeFile(dir / "out.avi", "keep me");
  const std::string in = (dir / "in.csv").string(), out = (dir / "out.avi").string();
  const ProgramResult refused = csv2avi({in, "-o", out});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("--force"), std::string::npos) << refused.err;
  EXPECT_EQ(readFile(dir / "out.avi"), "keep me");
  const ProgramResult forced = csv2avi({in, "-o", out, "--force", "--quiet"});
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_EQ(framesIn(dir / "out.avi"), 3);
}

TEST(CommandLine, FailuresExitWithOneAndTheRunsMessage) {
  TempDir dir;
  writeFile(dir / "in.csv", kChart);
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{(dir / "missing.csv").string()}, "CSVファイルが開けません。"},
      {{(dir / "in.csv").string(), "-o", (dir / "no/such/folder/out.avi").string()},
       "Fail file open.動画ファイルを書き込みできません。"},
      {{(dir / "in.csv").string(), "-o", (dir / "in.csv").string(), "--force"},
       "入力ファイルと同じファイルには書き込めません。"},
  };
  for (const Case& c : cases) {
    const ProgramResult r = csv2avi(c.args);
    EXPECT_EQ(r.status, 1) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(readFile(dir / "in.csv"), kChart);
}

// The decoded pixels of a file as ffmpeg gives them, BGRA rows top-down: premultiplied for
// our videos, straight for PNG files.
std::string pixelsOf(const fs::path& file) {
  std::string bytes, err;
  EXPECT_TRUE(decodeFrames(file, &bytes, &err)) << err;
  return bytes;
}

// Straight BGRA made premultiplied, as the video holds it; rounding may differ by one.
bool samePremultiplied(const std::string& straight, const std::string& premultiplied) {
  if (straight.size() != premultiplied.size()) return false;
  for (std::size_t i = 0; i < straight.size(); i += 4) {
    const int alpha = std::uint8_t(straight[i + 3]);
    for (std::size_t c = 0; c < 4; ++c) {
      const int value = std::uint8_t(straight[i + c]);
      const int expected = c == 3 ? alpha : (value * alpha + 127) / 255;
      if (std::abs(expected - int(std::uint8_t(premultiplied[i + c]))) > 1) return false;
    }
  }
  return true;
}

TEST(CommandLine, PreviewShowsTheVideosFrameOfTheRow) {
  TempDir dir;
  writeFile(dir / "in.csv", kChart);
  const ProgramResult video =
      csv2avi({(dir / "in.csv").string(), "-o", (dir / "in.avi").string(), "--quiet"});
  ASSERT_EQ(video.status, 0) << video.err;
  const std::string frames = pixelsOf(dir / "in.avi");
  const std::size_t frameBytes = 510 * 280 * 4;
  ASSERT_EQ(frames.size(), 3 * frameBytes);
  for (int row = 1; row <= 3; ++row) {
    const fs::path png = dir / ("row" + std::to_string(row) + ".png");
    const ProgramResult r = csv2avi(
        {"--preview", (dir / "in.csv").string(), "--row", std::to_string(row), "-o", png.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string preview = pixelsOf(png);
    for (int frame = 1; frame <= 3; ++frame)
      EXPECT_EQ(samePremultiplied(preview, frames.substr((frame - 1) * frameBytes, frameBytes)),
                frame == row)
          << "row " << row << " against frame " << frame;
  }
}

TEST(CommandLine, IndexesWithoutRoomExitWithOneAndLeaveAPlayableFile) {
  TempDir dir;
  writeFile(dir / "in.csv", kChart);
  const std::string in = (dir / "in.csv").string(), out = (dir / "out.avi").string();
  ASSERT_EQ(csv2avi({in, "-o", out, "--quiet"}).status, 0);
  // Room for the header and the three frames, none for the indexes that close the file.
  const std::uintmax_t framesEnd =
      fs::file_size(out) - standardIndexBytes(3) - legacyIndexBytes(3);
  ProgramResult r;
  {
    FileSizeLimit limit(framesEnd + 4);  // the program inherits the limit
    r = csv2avi({in, "-o", out, "--force"});
  }
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("動画ファイルの書き込みに失敗しました。"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(framesIn(out), 3);
}

TEST(CommandLine, PreviewWritesOneFrameAsPngWithAlpha) {
  TempDir dir;
  writeFile(dir / "in.csv", kChart);
  const ProgramResult r =
      csv2avi({"--preview", (dir / "in.csv").string(), "--row", "2", "-o",
               (dir / "frame.png").string()});
  EXPECT_EQ(r.status, 0) << r.err;
  std::string out;
  runCommand("ffprobe -v error -show_entries stream=codec_name,width,height,pix_fmt "
             "-of csv=p=0 " + shellQuoted(dir / "frame.png"), &out);
  EXPECT_EQ(out, "png,510,280,rgba\n");
  const ProgramResult beyond =
      csv2avi({"--preview", (dir / "in.csv").string(), "--row", "4", "-o",
               (dir / "frame4.png").string()});
  EXPECT_EQ(beyond.status, 1);
  EXPECT_NE(beyond.err.find("3 data rows"), std::string::npos) << beyond.err;
  EXPECT_FALSE(fs::exists(dir / "frame4.png"));
}

TEST(CommandLine, InterruptStopsAndKeepsAPlayableFile) {
  TempDir dir;
  std::string csv = "A\n0\n9\n0\n";
  for (int row = 0; row < 3000; ++row) csv += "1\n";
  writeFile(dir / "in.csv", csv);
  const fs::path avi = dir / "out.avi";
  const ProgramResult r = csv2avi({(dir / "in.csv").string(), "-o", avi.string()}, [&](int pid) {
    std::error_code ec;
    // Once a few frames are out, as a user pressing Ctrl+C would. The deadline only keeps
    // a broken program from hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while ((!fs::exists(avi, ec) || fs::file_size(avi, ec) < 2'000'000) &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    kill(pid, SIGINT);
  });
  EXPECT_EQ(r.status, 130) << r.err;
  EXPECT_NE(r.err.find("stopped"), std::string::npos) << r.err;
  const long frames = framesIn(avi);
  EXPECT_GE(frames, 3);
  EXPECT_LT(frames, 3000);
}

}  // namespace
