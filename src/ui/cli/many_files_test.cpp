// Several inputs on one command line, as a user converts a folder of logs: the built program,
// run with arguments.
#include <gtest/gtest.h>

#include "tests/media_probe.h"
#include "tests/program_output.h"
#include "tests/run_program.h"
#include "tests/temp_files.h"
#include "ui/cli/file_batch.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kEnglish = {"LC_ALL=C.UTF-8", "LANGUAGE="};

ProgramResult csv2avi(std::vector<std::string> args,
                      const std::function<void(int)>& whileRunning = {}) {
  args.insert(args.begin(), CSV2AVI_BINARY);
  return runProgram(args, whileRunning, kEnglish);
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Two charts of their own values, so that a video written from the wrong one shows.
void writeRides(const TempDir& dir) {
  writeFile(dir / "morning.csv", "速度,rpm\n0,-20\n100,50\n1,0\n50,15\n100,50\n-5,7\n");
  writeFile(dir / "evening.csv", "Speed\n0\n60\n0\n10\n20\n30\n40\n");
}

struct FormatCase {
  std::vector<std::string> options;
  const char* extension;
};

std::vector<FormatCase> formatCases() {
  std::vector<FormatCase> cases = {{{}, ".avi"}, {{"--fps", "30"}, ".avi"}};
#ifndef _WIN32
  cases.push_back({{"--format", "png", "--fps", "30"}, ".mov"});
  cases.push_back({{"--format", "webm", "--fps", "30"}, ".webm"});
#endif
  return cases;
}

// Three inputs, the second missing: the other two are written, each to the bytes a run of
// its own writes, one at a time and two at a time; the failure is told with its file.
TEST(ManyFiles, AFailedFileStopsNoOtherAndEachVideoIsThatOfItsOwnRun) {
  for (const FormatCase& c : formatCases()) {
    TempDir dir;
    writeRides(dir);
    const fs::path morning = dir / "morning.csv", missing = dir / "noon.csv",
                   evening = dir / "evening.csv";
    for (const fs::path& input : {morning, evening})
      ASSERT_EQ(csv2avi(std::vector<std::string>{input.string()} + c.options).status, 0);
    for (const char* jobs : {"1", "2"}) {
      const fs::path folder = dir / ("batch" + std::string(jobs));
      const ProgramResult r = csv2avi(
          std::vector<std::string>{morning.string(), missing.string(), evening.string(), "-o",
                                   folder.string() + "/", "-j", jobs} + c.options);
      const std::string what = testing::PrintToString(c.options) + " -j " + jobs;
      EXPECT_EQ(r.status, 1) << what << r.err;
      for (const char* name : {"morning", "evening"})
        EXPECT_TRUE(readFile(folder / (name + std::string(c.extension))) ==
                    readFile(dir / (name + std::string(c.extension))))
            << what << " " << name;
      EXPECT_FALSE(fs::exists(folder / ("noon" + std::string(c.extension)))) << what;
      EXPECT_TRUE(holds(r.err, "csv2avi: 2 of 3 videos written, 1 failed:\n  " +
                                   missing.string() + ": cannot open the chart data file: "))
          << what << r.err;
      EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2) << what << r.out;
    }
  }
}

TEST(ManyFiles, EveryFileWrittenEndsWithZeroAndTheCount) {
  TempDir dir;
  writeRides(dir);
  const ProgramResult r =
      csv2avi({(dir / "morning.csv").string(), (dir / "evening.csv").string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "csv2avi: 2 of 2 videos written\n");
  EXPECT_EQ(r.out, (dir / "morning.avi").string() + "\n" + (dir / "evening.avi").string() + "\n");
  const ProgramResult quiet =
      csv2avi({(dir / "morning.csv").string(), (dir / "evening.csv").string(), "--force", "-q"});
  EXPECT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.err, "");
}

// --preview with several inputs: the frame of each, into the folder.
TEST(ManyFiles, PreviewsOnePngForEachInput) {
  TempDir dir;
  writeRides(dir);
  const fs::path folder = dir / "frames";
  const ProgramResult r = csv2avi({"--preview", (dir / "morning.csv").string(),
                                   (dir / "evening.csv").string(), "--row", "2", "-o",
                                   folder.string()  + "/"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "csv2avi: 2 of 2 previews written\n");
  for (const char* name : {"morning", "evening"}) {
    const ProgramResult alone = csv2avi({"--preview", (dir / (name + std::string(".csv"))).string(),
                                         "--row", "2"});
    ASSERT_EQ(alone.status, 0) << alone.err;
    EXPECT_TRUE(readFile(folder / (name + std::string(".png"))) ==
                readFile(dir / (name + std::string(".png"))))
        << name;
  }
}

// Ctrl+C during the first of three: it is finished as a video of its frames so far, and
// the others are not started.
TEST(ManyFiles, CtrlCFinishesTheVideoInProgressAndStartsNoOther) {
  TempDir dir;
  std::string csv = "A\n0\n100\n0\n";
  for (int row = 0; row < 2000; ++row) csv += std::to_string(row % 101) + "\n";
  for (const char* name : {"a.csv", "b.csv", "c.csv"}) writeFile(dir / name, csv);
  const ProgramResult r =
      csv2avi({(dir / "a.csv").string(), (dir / "b.csv").string(), (dir / "c.csv").string(),
               "--fps", "30"},
              interruptOnceWritten(dir / "a.avi", 64 * 1024));
  EXPECT_EQ(r.status, 130) << r.err;
  EXPECT_TRUE(holds(r.err, "csv2avi: stopped; " + (dir / "a.avi").string())) << r.err;
  EXPECT_TRUE(holds(r.err, "csv2avi: 0 of 3 videos written, 1 stopped by Ctrl+C, 2 not started\n"))
      << r.err;
  VideoProbe probe;
  std::string err;
  ASSERT_TRUE(probeVideo(dir / "a.avi", &probe, &err)) << err;
  EXPECT_GT(probe.frames, 0);
  EXPECT_FALSE(fs::exists(dir / "b.avi"));
  EXPECT_FALSE(fs::exists(dir / "c.avi"));
}

// On a terminal (script(1) gives the program one), one file at a time the bar names each file
// and its place; several at a time, a line tells each file done, in whichever order they end.
TEST(ManyFiles, OnATerminalTheProgressNamesEachFile) {
  TempDir dir;
  writeRides(dir);
  const std::string program = "LC_ALL=C.UTF-8 LANGUAGE= " + shellQuoted(CSV2AVI_BINARY) + " " +
                              shellQuoted(dir / "morning.csv") + " " +
                              shellQuoted(dir / "evening.csv") + " --force -j ";
  std::string out;
  ASSERT_EQ(runCommand("script -qec " + shellQuoted(program + "1") + " /dev/null", &out), 0)
      << out;
  EXPECT_TRUE(holds(out, "[1/2] morning.csv [")) << out;
  EXPECT_TRUE(holds(out, "[2/2] evening.csv [")) << out;
  ASSERT_EQ(runCommand("script -qec " + shellQuoted(program + "2") + " /dev/null", &out), 0)
      << out;
  for (const char* part : {"[1/2] ", "[2/2] ", " morning.csv written", " evening.csv written"})
    EXPECT_TRUE(holds(out, part)) << part << "\n" << out;
  EXPECT_FALSE(holds(out, "morning.csv [")) << out;  // no bar while two files go at once
}

// Among several at a time, a line on the terminal tells each file done, as the files end.
TEST(ManyFiles, TellsEachFileDoneWithItsPlaceAmongThem) {
  struct Case {
    int done, status;
    const char* line;
  } const cases[] = {
      {1, 0, "[1/3] ride.csv written\n"},
      {2, 1, "[2/3] ride.csv failed\n"},
      {3, 130, "[3/3] ride.csv stopped\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fileDoneLine(c.done, 3, fs::path("rides") / "ride.csv", c.status), c.line);
}

}  // namespace
