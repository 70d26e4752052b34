// The Windows program's command line as a user of cmd.exe meets it, run under Wine: the
// windowed csv2avi.exe given arguments, and its console twin csv2avi.com, behave as the Linux
// program does.
#include <gtest/gtest.h>

#include <map>

#include "tests/media_probe.h"
#include "tests/temp_files.h"
#include "tests/wine/wine_run.h"

namespace fs = std::filesystem;

namespace {

const char kChart[] = "速度,rpm\n0,-20\n100,50\n1,0\n50,15\n100,50\n-5,7\n";

bool holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Windows programs end their lines with CR LF on the console and in pipes.
std::string lines(std::string text) {
  for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
  return text;
}

long framesIn(const fs::path& avi) {
  VideoProbe probe;
  std::string err;
  EXPECT_TRUE(probeVideo(avi, &probe, &err)) << err;
  return probe.frames;
}

class WineCommandLine : public testing::TestWithParam<const char*> {
 protected:
  ProgramResult csv2avi(const std::vector<std::string>& args,
                        const std::function<void(int)>& whileRunning = {},
                        const std::vector<std::string>& environment = {}) {
    return runUnderWine(windowsBuild() / GetParam(), args, whileRunning, environment);
  }
};

INSTANTIATE_TEST_SUITE_P(Programs, WineCommandLine, testing::Values("csv2avi.exe", "csv2avi.com"),
                         [](const auto& info) {
                           return std::string(info.param).substr(8);  // "exe", "com"
                         });

TEST_P(WineCommandLine, VersionAndUsageErrorsAsOnLinux) {
  const ProgramResult version = csv2avi({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(lines(version.out), std::string("csv2avi ") + CSV2AVI_VERSION + "\n");
  const ProgramResult usage = csv2avi({"a.csv", "--row", "2"});
  EXPECT_EQ(usage.status, 2);
  EXPECT_TRUE(lines(usage.err).starts_with("csv2avi: error: --row needs --preview\n"))
      << usage.err;
  EXPECT_TRUE(holds(usage.err, "usage: csv2avi")) << usage.err;
}

// Any file name works, in Linux (root of the current drive) and in Windows spelling; the
// output goes beside the input and stdout holds only its Windows path.
TEST_P(WineCommandLine, ConvertsFilesOfAnyNameBesideTheInput) {
  TempDir dir;
  const fs::path input = dir / "走行 データ é.2024.csv";
  writeFile(input, kChart);
  for (const std::string& name : {input.string(), windowsPath(input)}) {
    fs::remove(dir / "走行 データ é.2024.avi");
    const ProgramResult r = csv2avi({name});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lines(r.out), windowsPath(dir / "走行 データ é.2024.avi") + "\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(framesIn(dir / "走行 データ é.2024.avi"), 3);
  }
  EXPECT_EQ(readFile(input), kChart);
}

// Frames at the footage's rate, in our own AVI: the only format this build writes.
TEST_P(WineCommandLine, WritesAviAtAFrameRateAndRefusesOtherFormats) {
  TempDir dir;
  writeFile(dir / "in.csv", kChart);
  const ProgramResult r = csv2avi({(dir / "in.csv").string(), "--fps", "30000/1001"});
  EXPECT_EQ(r.status, 0) << r.err;
  VideoProbe probe;
  std::string err;
  ASSERT_TRUE(probeVideo(dir / "in.avi", &probe, &err)) << err;
  EXPECT_EQ(probe.frameRate, "30000/1001");
  EXPECT_EQ(probe.frames, 90);  // three rows of a second each: 89.91 frames, rounded up
  const ProgramResult prores = csv2avi({(dir / "in.csv").string(), "--format", "prores"});
  EXPECT_EQ(prores.status, 2);
  EXPECT_TRUE(prores.err.starts_with("csv2avi: error: this build writes AVI only")) << prores.err;
  EXPECT_FALSE(fs::exists(dir / "in.mov"));
}

// Rows at their own times, as on Linux: the span, the frames between the rows, the start as
// the AVI's date; a film is the Linux build's.
TEST_P(WineCommandLine, PutsRowsOnTheirTimesAndLeavesFilmsToLinux) {
  TempDir dir;
  writeFile(dir / "in.csv", "time,速度\n,0\n,100\n,1\n2024-05-01T10:02:17+09:00,10\n"
                            "2024-05-01T10:02:17.5+09:00,60\n2024-05-01T10:02:19+09:00,90\n");
  const ProgramResult r = csv2avi({(dir / "in.csv").string(), "--fps", "10"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(holds(r.err, "note: column 1 (\"time\") holds the rows' times")) << r.err;
  std::map<std::string, std::string> tags;
  std::string err;
  ASSERT_TRUE(probeEntries(dir / "in.avi", "format_tags=creation_time", &tags, &err)) << err;
  EXPECT_EQ(tags["TAG:creation_time"], "2024-05-01 10:02:17");
  EXPECT_EQ(framesIn(dir / "in.avi"), 35);  // 2 s of rows, the last shown for 1.5 s
  const ProgramResult preview = csv2avi({"--preview", (dir / "in.csv").string(), "--at",
                                         "10:02:18", "-q", "-o", (dir / "at.png").string()});
  ASSERT_EQ(preview.status, 0) << preview.err;
  std::string frames, png;
  ASSERT_TRUE(decodeFrames(dir / "in.avi", &frames, &err)) << err;
  ASSERT_TRUE(decodeFrames(dir / "at.png", &png, &err)) << err;
  EXPECT_EQ(frames.substr(10 * png.size(), png.size()) == png, true) << "frame 10, at 1 s";
  const ProgramResult film = csv2avi({(dir / "in.csv").string(), "--footage",
                                      (dir / "film.mp4").string(), "-o", (dir / "b.avi").string()});
  EXPECT_EQ(film.status, 1);
  EXPECT_TRUE(holds(film.err, "needs the Linux build")) << film.err;
  EXPECT_FALSE(fs::exists(dir / "b.avi"));
}

// The NUL device takes a video as /dev/null does on Linux: a conversion only to see it work,
// strict too, as a device's name needs no extension.
// Several inputs into a folder in Windows spelling, the second missing: the others are
// written, each to the bytes of a run of its own, one at a time and two at a time.
TEST_P(WineCommandLine, ConvertsManyFilesEachAsAlone) {
  TempDir dir;
  writeFile(dir / "a.csv", kChart);
  writeFile(dir / "c.csv", "Speed\n0\n60\n0\n10\n20\n30\n40\n");
  for (const char* name : {"a.csv", "c.csv"})
    ASSERT_EQ(csv2avi({windowsPath(dir / name), "--fps", "30"}).status, 0);
  for (const char* jobs : {"1", "2"}) {
    const fs::path folder = dir / ("out" + std::string(jobs));
    const ProgramResult r =
        csv2avi({windowsPath(dir / "a.csv"), windowsPath(dir / "b.csv"), windowsPath(dir / "c.csv"),
                 "-o", windowsPath(folder) + "\\", "-j", jobs, "--fps", "30"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_TRUE(holds(lines(r.err), "csv2avi: 2 of 3 videos written, 1 failed:\n  " +
                                        windowsPath(dir / "b.csv") + ": "))
        << r.err;
    for (const char* name : {"a.avi", "c.avi"})
      EXPECT_TRUE(readFile(folder / name) == readFile(dir / name)) << jobs << " " << name;
  }
}

TEST_P(WineCommandLine, ConvertsIntoTheNulDevice) {
  TempDir dir;
  writeFile(dir / "in.csv", kChart);
  for (const char* option : {"-q", "--force", "--strict"}) {
    const ProgramResult r = csv2avi({(dir / "in.csv").string(), "-o", "NUL", "-q", option});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
  }
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 1u) << "only the input";
}

TEST_P(WineCommandLine, FailuresCarryTheSystemsReasonAndExitWithOne) {
  TempDir dir;
  writeFile(dir / "in.csv", kChart);
  writeFile(dir / "taken.avi", "mine");
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> parts;
  } const cases[] = {
      {{(dir / "missing.csv").string()},
       {"csv2avi: error: cannot open the chart data file", "missing.csv: "}},
      {{(dir / "in.csv").string(), "-o", (dir / "no/such/out.avi").string()},
       {"csv2avi: error: cannot create the video", "out.avi: "}},
      {{(dir / "in.csv").string(), "-o", (dir / "taken.avi").string()},
       {"csv2avi: error: the output file exists", "--force"}},
      {{(dir / "in.csv").string(), "-o", (dir / "in.csv").string(), "--force"},
       {"csv2avi: error: the output is the chart data file itself"}},
  };
  for (const Case& c : cases) {
    const ProgramResult r = csv2avi(c.args);
    EXPECT_EQ(r.status, 1) << testing::PrintToString(c.args);
    for (const std::string& part : c.parts) EXPECT_TRUE(holds(r.err, part)) << r.err;
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(readFile(dir / "taken.avi"), "mine");
  EXPECT_EQ(readFile(dir / "in.csv"), kChart);
}

// The catalogue is inside the program; the user's language comes from the environment as on
// Linux (Wine hands it on), else from the Windows user's language.
TEST_P(WineCommandLine, SpeaksJapaneseToAJapaneseUser) {
  TempDir dir;
  const ProgramResult r =
      csv2avi({(dir / "missing.csv").string()}, {}, {"LC_ALL=ja_JP.UTF-8"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(holds(r.err, "チャートデータファイルを開けません")) << r.err;
}

TEST_P(WineCommandLine, PreviewWritesAPngThroughTheSystemsEncoder) {
  TempDir dir;
  writeFile(dir / "in.csv", kChart);
  const ProgramResult r = csv2avi({"--preview", (dir / "in.csv").string(), "--row", "2"});
  EXPECT_EQ(r.status, 0) << r.err;
  std::string out;
  ASSERT_EQ(runCommand("ffprobe -v error -show_entries stream=codec_name,pix_fmt,width,height "
                       "-of csv=p=0 " + shellQuoted(dir / "in.png"), &out), 0);
  EXPECT_EQ(out, "png,510,280,rgba\n");  // two gauges
}

// A file whose full path is far past MAX_PATH (260 characters), in folders of a hundred
// characters each, by its Windows path as a user types it: converted beside itself, to a name
// given with -o, and drawn as a preview. Windows opens such paths only in their "\\?\" form or
// where long paths are enabled for the whole system.
TEST_P(WineCommandLine, ConvertsAndPreviewsFilesPastTheOldPathLimit) {
  TempDir dir;
  const fs::path folder =
      dir.path() / std::string(100, 'a') / std::string(100, 'b') / std::string(100, 'c');
  fs::create_directories(folder);
  const fs::path input = folder / "ride.csv";
  ASSERT_GT(windowsPath(input).size(), 300u);
  writeFile(input, kChart);
  struct Case {
    std::vector<std::string> args;
    fs::path written;
  } const cases[] = {
      {{windowsPath(input)}, folder / "ride.avi"},
      {{windowsPath(input), "-o", windowsPath(folder / "named.avi")}, folder / "named.avi"},
      {{"--preview", windowsPath(input), "--row", "2"}, folder / "ride.png"},
  };
  for (const Case& c : cases) {
    const ProgramResult r = csv2avi(c.args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lines(r.out), windowsPath(c.written) + "\n");
    EXPECT_TRUE(fs::is_regular_file(c.written)) << c.written;
  }
  EXPECT_EQ(framesIn(folder / "ride.avi"), 3);
  EXPECT_EQ(framesIn(folder / "named.avi"), 3);
  // The output exists now: refused without --force, and the message names the user's path.
  const ProgramResult again = csv2avi({windowsPath(input)});
  EXPECT_EQ(again.status, 1);
  EXPECT_TRUE(holds(again.err, windowsPath(folder / "ride.avi"))) << again.err;
  EXPECT_FALSE(holds(again.err, "\\\\?\\")) << again.err;
  // The same file by two spellings is still known as the input.
  const ProgramResult itself =
      csv2avi({windowsPath(input), "-o", input.string(), "--force"});
  EXPECT_EQ(itself.status, 1);
  EXPECT_TRUE(holds(itself.err, "the output is the chart data file itself")) << itself.err;
  EXPECT_EQ(readFile(input), kChart);
}

// Ctrl+C reaches a console program as a console event. (The windowed csv2avi.exe gets it
// only on Windows, once attached to the console it was started from; Wine turns a Unix
// SIGINT into a console event for console programs alone.)
TEST(WineConsoleTwin, InterruptStopsAndKeepsAPlayableFile) {
  TempDir dir;
  std::string csv = "A\n0\n9\n0\n";
  for (int row = 0; row < 3000; ++row) csv += "1\n";
  writeFile(dir / "in.csv", csv);
  const fs::path avi = dir / "out.avi";
  const ProgramResult r =
      runUnderWine(windowsBuild() / "csv2avi.com", {(dir / "in.csv").string(), "-o", avi.string()},
                   interruptOnceWritten(avi, 2'000'000));
  EXPECT_EQ(r.status, 130) << r.err;
  EXPECT_TRUE(holds(r.err, "csv2avi: stopped; ")) << r.err;
  const long frames = framesIn(avi);
  EXPECT_GE(frames, 3);
  EXPECT_LT(frames, 3000);
}

}  // namespace
