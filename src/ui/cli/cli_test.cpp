// The command line as a user meets it: the built program, run with arguments.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <thread>

#include "base/straight_alpha.h"
#include "tests/avi_contents.h"
#include "tests/file_size_limit.h"
#include "tests/media_probe.h"
#include "tests/program_output.h"
#include "tests/run_program.h"
#include "tests/temp_files.h"
#include "video/avi_index.h"

namespace fs = std::filesystem;

namespace {

const char kChart[] = "速度,rpm\n0,-20\n100,50\n1,0\n50,15\n100,50\n-5,7\n";

// The texts are checked in English, whatever the machine's own locale.
const std::vector<std::string> kEnglish = {"LC_ALL=C.UTF-8", "LANGUAGE="};

ProgramResult csv2avi(std::vector<std::string> args,
                      const std::function<void(int)>& whileRunning = {},
                      const std::vector<std::string>& environment = kEnglish) {
  args.insert(args.begin(), CSV2AVI_BINARY);
  return runProgram(args, whileRunning, environment);
}

long framesIn(const fs::path& avi) {
  VideoProbe probe;
  std::string err;
  EXPECT_TRUE(probeVideo(avi, &probe, &err)) << err;
  return probe.frames;
}

TEST(CommandLine, UsageErrorsExitWithTwoAndShowTheUsage) {
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  } const cases[] = {
      {{"--force"}, "no input file"},
      {{"--bogus", "a.csv"}, "unknown option --bogus"},
      {{"a.csv", "b.csv", "-o", "x.avi"},
       "-o names one file, x.avi, for 2 input files; name a folder for them"},
      {{"-o", "x.avi", "a.csv", "--", "-b.csv"}, "-o names one file, x.avi, for 2 input files"},
      {{"a.csv", "b.csv", "a.csv"}, "a.csv and a.csv would both be written to a.avi"},
      {{"--preview", "a/r.csv", "b/r.tsv", "-o", "v/"},
       "a/r.csv and b/r.tsv would both be written to v/r.png"},
      {{"a.csv", "-j", "0"}, "-j needs the number of files converted at a time, from 1 to 64"},
      {{"a.csv", "b.csv", "--jobs", "65"}, "-j needs the number of files converted at a time"},
      {{"a.csv", "-j", "2x"}, "-j needs the number of files converted at a time"},
      {{"a.csv", "-o"}, "--output needs a value"},
      {{"--preview", "a.csv", "--row", "0"}, "--row needs a whole number from 1"},
      {{"--preview", "a.csv", "--row", "x"}, "--row needs a whole number from 1"},
      {{"a.csv", "--row", "2"}, "--row needs --preview"},
      {{"a.csv", "--encoding", "latin9"}, "unknown encoding latin9"},
      {{"a.csv", "--fps", "0"}, "--fps needs a frame rate"},
      {{"a.csv", "--fps", "30/0"}, "--fps needs a frame rate"},
      {{"a.csv", "--fps", "1001"}, "--fps needs a frame rate"},
      {{"a.csv", "--fps", "30", "--row-seconds", "-1"}, "--row-seconds needs the seconds"},
      {{"a.csv", "--row-seconds", "0.1"}, "--row-seconds needs --fps"},
      {{"a.csv", "--interpolate", "hold"}, "--interpolate needs --fps"},
      {{"a.csv", "--fps", "30", "--interpolate", "cubic"}, "unknown interpolation cubic"},
      {{"a.csv", "--format", "mp4"}, "unknown format mp4"},
      {{"--preview", "a.csv", "--fps", "30", "--row-seconds", "2"},
       "--row-seconds is for the video, not for --preview"},
      {{"--preview", "a.csv", "--format", "png"}, "--format is for the video"},
      {{"--preview", "a.csv", "--alpha", "premultiplied"}, "--alpha is for the video"},
      {{"a.csv", "--alpha", "linear"}, "unknown alpha linear; use straight or premultiplied"},
      {{"a.csv", "--format", "prores", "--alpha", "premultiplied"},
       "--alpha premultiplied is for the AVI"},
      {{"--window", "-q", "a.csv"}, "--window takes chart data files only, no other option"},
      {{"a.csv", "--window", "--fps", "30"},
       "--window takes chart data files only, no other option"},
      {{"a.csv", "--scale", "0"}, "--scale needs a number from 0.25 to 8"},
      {{"--preview", "a.csv", "--scale", "9"}, "--scale needs a number from 0.25 to 8"},
      {{"a.csv", "--scale", "2e0"}, "--scale needs a number from 0.25 to 8"},
      {{"a.csv", "--columns", "0"}, "--columns needs a whole number of gauges in a row, from 1"},
      {{"a.csv", "--margin", "-1"}, "--margin needs a whole number of pixels from 0 to 10000"},
      {{"a.csv", "--backdrop", "300"}, "--backdrop needs an opacity from 0 (none) to 255"},
  };
  for (const Case& c : cases) {
    const ProgramResult r = csv2avi(c.args);
    EXPECT_EQ(r.status, 2) << testing::PrintToString(c.args);
    EXPECT_TRUE(r.err.starts_with(std::string("csv2avi: error: ") + c.reason)) << r.err;
    EXPECT_TRUE(holds(r.err, "\nusage: csv2avi")) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

// Without arguments the program is the desktop window; where there is no display it says
// how to convert on the command line instead of failing inside the toolkit.
TEST(CommandLine, WithoutArgumentsOrADisplaySaysHowToUseTheCommandLine) {
  std::vector<std::string> noDisplay = kEnglish;
  noDisplay.insert(noDisplay.end(), {"DISPLAY=", "WAYLAND_DISPLAY="});
  const ProgramResult r = csv2avi({}, {}, noDisplay);
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(r.err.starts_with("csv2avi: error: no display for the window")) << r.err;
  EXPECT_TRUE(holds(r.err, "usage: csv2avi INPUT.csv")) << r.err;
  EXPECT_TRUE(holds(r.err, "csv2avi --help")) << r.err;
  EXPECT_EQ(r.out, "");
}

TEST(CommandLine, HelpDescribesTheDataFileTheExitStatusesAndTheWindow) {
  const ProgramResult help = csv2avi({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* part : {"usage: csv2avi", "row 2", "minimum", "decimal places", "--strict",
                           "--encoding", "Exit status", "130", "Without arguments csv2avi opens its window",
                           "csv2avi --window [INPUT.csv...]", "--window FILE...", "--scale F",
                           "--columns N", "--margin PX", "--backdrop ALPHA", "-j, --jobs N",
                           "Many files: csv2avi *.csv", "-o videos/"})
    EXPECT_TRUE(holds(help.out, part)) << part;
  const ProgramResult version = csv2avi({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("csv2avi ") + CSV2AVI_VERSION + "\n");
}

// Without -o the output goes beside the input, the last extension replaced; stdout holds
// nothing but its path.
TEST(CommandLine, WritesBesideTheInputAndPrintsOnlyWhereTheFileWent) {
  struct Case {
    const char* folder;
    const char* input;
    const char* video;
    const char* frame;
  } const cases[] = {
      {"rides", "ride.2024.csv", "ride.2024.avi", "ride.2024.png"},
      {"rides", "2024.05.01 ride.csv", "2024.05.01 ride.avi", "2024.05.01 ride.png"},
      {"my.rides", "data", "data.avi", "data.png"},
      {"rides", ".hidden.csv", ".hidden.avi", ".hidden.png"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    fs::create_directory(dir / c.folder);
    const fs::path input = dir / c.folder / c.input;
    writeFile(input, kChart);
    const ProgramResult video = csv2avi({input.string()});
    EXPECT_EQ(video.status, 0) << video.err;
    EXPECT_EQ(video.out, (dir / c.folder / c.video).string() + "\n");
    EXPECT_EQ(video.err, "");
    EXPECT_EQ(framesIn(dir / c.folder / c.video), 3) << c.folder << "/" << c.input;
    const ProgramResult frame = csv2avi({"--preview", input.string()});
    EXPECT_EQ(frame.status, 0) << frame.err;
    EXPECT_EQ(frame.out, (dir / c.folder / c.frame).string() + "\n");
    EXPECT_EQ(readFile(input), kChart);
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

// --verbose says how the frames were drawn, after the path; without it nothing is said.
TEST(CommandLine, VerboseTellsHowTheFramesWereDrawn) {
  TempDir dir;
  const std::string input = std::string(CSV2AVI_SOURCE_DIR) + "/examples/ride.csv";
  const ProgramResult told = csv2avi({input, "-o", (dir / "a.avi").string(), "--verbose"});
  EXPECT_EQ(told.status, 0) << told.err;
  EXPECT_EQ(told.err,
            "csv2avi: note: the frames were drawn incrementally: each record redrew only what it "
            "changed\n");
  const ProgramResult quiet = csv2avi({input, "-o", (dir / "b.avi").string()});
  EXPECT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.err, "");
}

// Neither mode replaces the input, by whatever name it is given, nor any other file without
// --force.
TEST(CommandLine, NoModeReplacesAFileTheRulesProtect) {
  enum class Name { Input, Relative, Symlink, HardLink, Other, OtherForced };
  struct Case {
    Name name;
    int status;
    const char* message;
  } const cases[] = {
      {Name::Input, 1, "the output is the chart data file itself"},
      {Name::Relative, 1, "the output is the chart data file itself"},
      {Name::Symlink, 1, "the output is the chart data file itself"},
      {Name::HardLink, 1, "the output is the chart data file itself"},
      {Name::Other, 1, "the output file exists"},
      {Name::OtherForced, 0, ""},
  };
  for (const bool preview : {false, true}) {
    for (const Case& c : cases) {
      TempDir dir;
      const fs::path input = dir / "data";  // no extension: the default name must not be it
      writeFile(input, kChart);
      writeFile(dir / "other", "keep me");
      fs::create_symlink(input, dir / "link");
      fs::create_hard_link(input, dir / "hard");
      fs::create_directory(dir / "sub");
      const fs::path outputs[] = {input, dir / "sub" / ".." / "data", dir / "link", dir / "hard",
                                  dir / "other", dir / "other"};
      std::vector<std::string> args = {input.string(), "-o", outputs[int(c.name)].string(), "-q"};
      if (c.name != Name::Other) args.push_back("--force");
      if (preview) args.insert(args.begin(), "--preview");
      const ProgramResult r = csv2avi(args);
      EXPECT_EQ(r.status, c.status) << r.err;
      EXPECT_TRUE(holds(r.err, c.message)) << r.err;
      EXPECT_EQ(readFile(input), kChart) << "preview " << preview << ", case " << int(c.name);
      if (c.name == Name::Other) {
        EXPECT_EQ(readFile(dir / "other"), "keep me");
      }
      if (c.name == Name::OtherForced) {
        EXPECT_NE(readFile(dir / "other"), "keep me");
      }
    }
    TempDir dir;
    writeFile(dir / "data", kChart);
    writeFile(dir / (preview ? "data.png" : "data.avi"), "keep me");
    const ProgramResult r = csv2avi(preview ? std::vector<std::string>{"--preview", (dir / "data").string()}
                                            : std::vector<std::string>{(dir / "data").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(holds(r.err, "--force")) << r.err;
    EXPECT_EQ(readFile(dir / (preview ? "data.png" : "data.avi")), "keep me");
  }
}

// Reads whatever arrives at a FIFO while the object lives, so that a program that writes to
// it never waits for a reader; counts the bytes.
class FifoReader {
 public:
  explicit FifoReader(const fs::path& fifo)
      : fd_(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)), thread_([this] { read(); }) {}
  ~FifoReader() {
    done_ = true;
    thread_.join();
    ::close(fd_);
  }
  std::size_t bytes() const { return bytes_; }

 private:
  void read() {
    char buffer[65536];
    while (!done_) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const ssize_t n = ::read(fd_, buffer, sizeof buffer);
      if (n > 0) bytes_ += std::size_t(n);
      else std::this_thread::sleep_for(std::chrono::milliseconds(20));  // no writer yet
    }
  }

  int fd_;
  std::atomic<bool> done_ = false;
  std::atomic<std::size_t> bytes_ = 0;
  std::thread thread_;
};

// A video is completed back at its start: an output that cannot go back (a pipe, a terminal)
// is refused before anything is drawn, with or without --force; a device that can (/dev/null)
// takes the video like a file, without a word about its name (even under --strict).
TEST(CommandLine, VideosGoToFilesAndDevicesNeverToPipes) {
  TempDir dir;
  writeFile(dir / "in.csv", kChart);
  const std::string in = (dir / "in.csv").string(), fifo = (dir / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const FifoReader reader(fifo);
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;
  } const cases[] = {
      {{in, "-o", "/dev/null", "--force"}, 0, "/dev/null\n"},
      {{in, "-o", "/dev/null", "--force", "--format", "qtrle", "--fps", "5"}, 0, "/dev/null\n"},
      {{in, "-o", "/dev/null", "--force", "--strict"}, 0, "/dev/null\n"},
      {{in, "-o", fifo}, 1, ""},
      {{in, "-o", fifo, "--force"}, 1, ""},
      {{in, "-o", fifo, "--force", "--format", "png", "--fps", "5"}, 1, ""},
      {{in, "-o", "/dev/stdout", "--force"}, 1, ""},  // the test's pipe
  };
  for (const Case& c : cases) {
    const ProgramResult r = csv2avi(c.args);
    EXPECT_EQ(r.status, c.status) << testing::PrintToString(c.args) << r.err;
    EXPECT_EQ(r.out, c.out) << testing::PrintToString(c.args);
    if (c.status == 0) {
      EXPECT_EQ(r.err, "") << "a device's name needs no extension";
      continue;
    }
    const std::string output = c.args[2];
    EXPECT_TRUE(r.err.starts_with("csv2avi: error: the output is a pipe or a terminal: " +
                                  output + "\n  "))
        << r.err;
    EXPECT_TRUE(holds(r.err, "choose a file with -o")) << r.err;
  }
  EXPECT_EQ(reader.bytes(), 0u) << "nothing went into the FIFO";
  std::size_t entries = 0;
  for (const auto& entry : fs::directory_iterator(dir.path())) entries += !entry.is_directory();
  EXPECT_EQ(entries, 2u) << "only the input and the FIFO";
}

// The reader keeps a NUL byte of a header field as a character of the label; the label is
// drawn up to it.
TEST(CommandLine, ALabelIsDrawnUpToItsFirstNul) {
  TempDir dir;
  const std::string rows = "0,0\n100,10\n1,0\n42,7\n";
  writeFile(dir / "nul.csv", std::string("km/h\0speed,rpm\n", 15) + rows);
  writeFile(dir / "cut.csv", "km/h,rpm\n" + rows);
  writeFile(dir / "whole.csv", "km/hspeed,rpm\n" + rows);
  for (const char* name : {"nul", "cut", "whole"}) {
    const ProgramResult r = csv2avi({(dir / (std::string(name) + ".csv")).string(), "-q"});
    ASSERT_EQ(r.status, 0) << name << ": " << r.err;
  }
  std::string difference;
  EXPECT_FALSE(sameAviVideo(dir / "whole.avi", dir / "cut.avi", &difference));
  EXPECT_TRUE(sameAviVideo(dir / "nul.avi", dir / "cut.avi", &difference)) << difference;
}

TEST(CommandLine, FailuresSayWhatWhereWhyAndWhatToDo) {
  TempDir dir;
  writeFile(dir / "in.csv", kChart);
  const std::string in = (dir / "in.csv").string();
  struct Case {
    std::vector<std::string> args;
    std::string what;  // the error line's words
    std::string todo;  // the start of the indented line below it
  };
  const Case cases[] = {
      {{(dir / "missing.csv").string()},
       "cannot open the chart data file: " + (dir / "missing.csv").string() +
           ": No such file or directory",
       "Check the file's name"},
      {{in, "-o", (dir / "no/such/folder/out.avi").string()},
       "cannot create the video: " + (dir / "no/such/folder/out.avi").string() +
           ": No such file or directory",
       "Check that the folder exists"},
      {{"--preview", in, "-o", (dir / "no/such/folder/out.png").string()},
       "cannot write the PNG: " + (dir / "no/such/folder/out.png").string(),
       "Check that the folder exists"},
      {{"--preview", in, "--row", "4"}, in + " has 3 data rows; there is no row 4",
       "Choose a row from 1 to 3 with --row."},
  };
  for (const Case& c : cases) {
    const ProgramResult r = csv2avi(c.args);
    EXPECT_EQ(r.status, 1) << testing::PrintToString(c.args);
    EXPECT_TRUE(r.err.starts_with("csv2avi: error: " + c.what)) << r.err;
    EXPECT_TRUE(holds(r.err, "\n  " + c.todo)) << r.err;
    EXPECT_EQ(r.out, "");
  }
  EXPECT_FALSE(fs::exists(dir / "in.png"));
  EXPECT_EQ(readFile(dir / "in.csv"), kChart);
}

// Warnings and errors in the form compilers give theirs, so that a person and a script can
// tell them apart: a warning names its place, then says "warning:"; an error says "error:".
TEST(CommandLine, WarningsAndErrorsSayWhichTheyAre) {
  TempDir dir;
  const std::string in = (dir / "in.csv").string(), missing = (dir / "missing.csv").string();
  writeFile(dir / "in.csv", "Speed,HR\n0,60\n60,200\n1,0\nN/A,142\n");
  const std::string warning =
      "csv2avi: " + in + ", row 5, column 1: warning: no number in \"N/A\"; it reads as 0\n";
  const struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{in, "-o", (dir / "out.avi").string()}, 0, warning},
      {{in, "--strict"},
       1,
       warning + "csv2avi: error: 1 warnings about the data file; nothing written because of "
                 "--strict\n"},
      {{missing},
       1,
       "csv2avi: error: cannot open the chart data file: " + missing +
           ": No such file or directory\n  Check the file's name and that you may read it.\n"},
      {{in, "-o", in, "--force"},
       1,
       "csv2avi: error: the output is the chart data file itself: " + in +
           "\n  Choose another output file with -o.\n"},
  };
  for (const Case& c : cases) {
    const ProgramResult r = csv2avi(c.args);
    EXPECT_EQ(r.status, c.status) << testing::PrintToString(c.args);
    EXPECT_EQ(r.err, c.err) << testing::PrintToString(c.args);
  }
}

// The folder of a Japanese locale: the machine's own, or one made for the test.
bool japaneseLocale(const fs::path& folder, std::vector<std::string>* environment) {
  std::string out;
  if (runCommand("locale -a", &out) == 0 && holds(out, "ja_JP.utf8")) {
    *environment = {"LC_ALL=ja_JP.UTF-8", "LANGUAGE="};
    return true;
  }
  if (runCommand("localedef -i ja_JP -f UTF-8 " + shellQuoted(folder / "ja_JP.UTF-8") +
                 " 2>&1", &out) != 0)
    return false;
  *environment = {"LOCPATH=" + folder.string(), "LC_ALL=ja_JP.UTF-8", "LANGUAGE="};
  return true;
}

TEST(CommandLine, SpeaksJapaneseUnderAJapaneseLocale) {
  TempDir dir;
  std::vector<std::string> japanese;
  ASSERT_TRUE(japaneseLocale(dir.path(), &japanese)) << "cannot make the ja_JP.UTF-8 locale";
  writeFile(dir / "in.csv", kChart);
  writeFile(dir / "in.avi", "keep me");
  const ProgramResult r = csv2avi({(dir / "in.csv").string()}, {}, japanese);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "csv2avi: error: 出力ファイルがすでにあります: " + (dir / "in.avi").string() +
                       "\n  置き換えるには --force を付けるか、-o で別のファイルを指定してください。\n");
}

// Files that convert without complaint but probably not as meant, the warning each gets,
// and its place.
struct SuspiciousFile {
  const char* name;
  std::string csv;
  std::string warning;  // as it follows the file's name
};

const SuspiciousFile kSuspicious[] = {
    {"no decimal-places row", "Speed,HR\n0,60\n60,200\n26.5,142\n",
     ", row 4, column 1: warning: the decimal-places row holds a fraction (\"26.5\")"},
    {"semicolons", "Speed;HR\n0;60\n60;200\n1;0\n26.5;142\n",
     ", row 1, column 1: warning: one single column whose fields hold ';'"},
    {"decimal comma", "Speed\n0\n60\n2\n\"26,54\"\n",
     ", row 5, column 1: warning: \"26,54\" has a decimal comma and reads as 26"},
    {"Shift-JIS labels", "\x91\xAC\x93\x78,HR\n0,60\n60,200\n1,0\n26.5,142\n",
     ", row 1, column 1: warning: the file is not UTF-8; it looks like Shift-JIS (CP932)"},
    {"UTF-16", std::string("\xFF\xFE" "A\0\n\0" "0\0\n\0" "9\0\n\0" "0\0\n\0" "5\0\n\0", 22),
     ", row 1, column 1: warning: the file is not UTF-8; it looks like UTF-16"},
    {"trailing empty columns", "Speed,HR,,\n0,60,,\n60,200,,\n1,0,,\n26.5,142,,\n",
     ", row 1, column 3: warning: 2 empty header columns at the end make as many extra gauges"},
    {"text in a value cell", "Speed,HR\n0,60\n60,200\n1,0\nN/A,142\n",
     ", row 5, column 1: warning: no number in \"N/A\"; it reads as 0"},
    {"unit after a value", "Speed,HR\n0,60\n60,200\n1,0\n12km,142\n",
     ", row 5, column 1: warning: only the number at the start of \"12km\" counts: it reads as 12"},
    {"minimum above maximum", "Speed,HR\n60,60\n0,200\n1,0\n26.5,142\n",
     ", row 2, column 1: warning: the minimum 60 is not below the maximum 0"},
    {"empty line amid the data", "Speed,HR\n0,60\n60,200\n1,0\n26.5,142\n\n30,150\n",
     ", row 6: warning: an empty line among the data rows makes a frame that shows 0"},
    {"no data row", "Speed,HR\n0,60\n60,200\n1,0\n",
     ": warning: no data row below the four header rows: the video would hold no frame"},
};

// A warning changes nothing in the video: the same video as a quiet run, which checks nothing.
TEST(CommandLine, WarnsAboutSuspiciousFilesAndConvertsThemAsBefore) {
  for (const SuspiciousFile& f : kSuspicious) {
    TempDir dir;
    const fs::path input = dir / "in.csv";
    writeFile(input, f.csv);
    const ProgramResult warned = csv2avi({input.string(), "-o", (dir / "warned.avi").string()});
    EXPECT_EQ(warned.status, 0) << f.name << ": " << warned.err;
    EXPECT_TRUE(holds(warned.err, "csv2avi: " + input.string() + f.warning))
        << f.name << ": " << warned.err;
    EXPECT_EQ(warned.out, (dir / "warned.avi").string() + "\n");
    const ProgramResult quiet =
        csv2avi({input.string(), "-o", (dir / "quiet.avi").string(), "-q"});
    EXPECT_EQ(quiet.status, 0) << f.name << ": " << quiet.err;
    EXPECT_EQ(quiet.err, "") << f.name;
    std::string difference;
    EXPECT_TRUE(sameAviVideo(dir / "warned.avi", dir / "quiet.avi", &difference))
        << f.name << ": " << difference;
  }
}

TEST(CommandLine, StrictRefusesSuspiciousFilesAndWritesNothing) {
  for (const SuspiciousFile& f : kSuspicious) {
    for (const bool preview : {false, true}) {
      TempDir dir;
      writeFile(dir / "in.csv", f.csv);
      std::vector<std::string> args = {(dir / "in.csv").string(), "--strict", "-q"};
      if (preview) args.insert(args.begin(), "--preview");
      const ProgramResult r = csv2avi(args);
      EXPECT_EQ(r.status, 1) << f.name;
      EXPECT_TRUE(holds(r.err, f.warning)) << f.name << ": " << r.err;
      const std::string lastLine = r.err.substr(r.err.rfind('\n', r.err.size() - 2) + 1);
      EXPECT_TRUE(lastLine.starts_with("csv2avi: error: ")) << r.err;
      EXPECT_TRUE(lastLine.ends_with("nothing written because of --strict\n")) << r.err;
      EXPECT_EQ(r.out, "");
      EXPECT_FALSE(fs::exists(dir / (preview ? "in.png" : "in.avi"))) << f.name;
    }
  }
  TempDir dir;
  writeFile(dir / "in.csv", kChart);
  EXPECT_EQ(csv2avi({(dir / "in.csv").string(), "--strict"}).status, 0);
}

TEST(CommandLine, ManyWarningsAreCountedNotEachShown) {
  TempDir dir;
  std::string csv = "A,B\n0,0\n9,9\n0,0\n";
  for (int row = 0; row < 50; ++row) csv += "1,x\n";
  writeFile(dir / "in.csv", csv);
  const ProgramResult r = csv2avi({(dir / "in.csv").string()});
  EXPECT_EQ(r.status, 0) << r.err;
  std::size_t lines = 0;
  for (char c : r.err) lines += c == '\n';
  EXPECT_EQ(lines, 4u) << r.err;  // three shown, one sum
  EXPECT_TRUE(holds(r.err, "row 7, column 2: warning: no number in \"x\"")) << r.err;
  EXPECT_FALSE(holds(r.err, "row 8,")) << r.err;
  EXPECT_TRUE(holds(r.err, "50 warnings in all; 47 more like the ones above are not shown"))
      << r.err;
}

// A Shift-JIS file read as such draws what the same file in UTF-8 draws.
TEST(CommandLine, ReadsShiftJisWhenAskedTo) {
  TempDir dir;
  writeFile(dir / "sjis.csv", "\x91\xAC\x93\x78,\x95\x5C\n0,0\n100,9\n1,0\n26.5,7\n");
  writeFile(dir / "utf8.csv", "速度,表\n0,0\n100,9\n1,0\n26.5,7\n");
  const ProgramResult sjis = csv2avi({"--preview", (dir / "sjis.csv").string(), "--encoding",
                                      "cp932", "--strict"});
  EXPECT_EQ(sjis.status, 0) << sjis.err;
  EXPECT_EQ(sjis.err, "");
  ASSERT_EQ(csv2avi({"--preview", (dir / "utf8.csv").string()}).status, 0);
  EXPECT_EQ(pixelsOf(dir / "sjis.png"), pixelsOf(dir / "utf8.png"));
  EXPECT_NE(pixelsOf(dir / "sjis.png"), "");
}

// A video and the previews of its rows: each frame is the preview of the row it shows, pixel
// for pixel, and no other. The AVI holds the preview's straight colours exactly; premultiplied,
// made straight by the PNG's rule, it gives them back. Laid out for footage, the video's frames
// are still the previews of their rows. A value of -0 shows "-0" on its row's own frame at a
// frame rate of the video's own, as without one: not what a 0 shows.
struct PreviewOfVideo {
  const char* name;
  std::string csv;
  std::vector<std::string> options;              // for the video and its previews alike
  std::vector<std::vector<std::string>> videos;  // each video's own options
  int width, height;
  std::vector<int> shows;  // for each frame, the row whose preview it is; 0: none
  std::string unlike;      // not empty: a file whose first row's preview differs
};

const PreviewOfVideo kPreviewsOfVideos[] = {
    {"one frame a row", kChart, {}, {{"--alpha", "straight"}, {"--alpha", "premultiplied"}},
     510, 280, {1, 2, 3}, ""},
    // 280 × 1.33 rounded up, a margin of 5 × 1.33 rounded; the last row held for its second
    // frame
    {"laid out, two frames a row", kChart,
     {"--scale", "1.33", "--columns", "1", "--margin", "5", "--backdrop", "120", "--fps", "2"},
     {{}}, 373 + 2 * 7, 745 + 2 * 7, {1, 0, 2, 0, 3, 3}, ""},
    {"-0 at two frames a row", "A\n-5\n5\n0\n-0\n5\n", {"--fps", "2"}, {{}}, 280, 280,
     {1, 0, 2, 2}, "A\n-5\n5\n0\n0\n5\n"},
};

// The preview of each row of `csv`, written in `dir` as NAME.csv.
std::vector<std::string> previewsOf(const fs::path& dir, const std::string& name,
                                    const std::string& csv,
                                    const std::vector<std::string>& options, int rows) {
  const fs::path input = dir / (name + ".csv");
  writeFile(input, csv);
  std::vector<std::string> previews;
  for (int row = 1; row <= rows; ++row) {
    const fs::path png = dir / (name + std::to_string(row) + ".png");
    std::vector<std::string> args = {"--preview", input.string(), "--row", std::to_string(row),
                                     "-o", png.string()};
    args.insert(args.end(), options.begin(), options.end());
    const ProgramResult r = csv2avi(args);
    EXPECT_EQ(r.status, 0) << r.err;
    previews.push_back(pixelsOf(png));
  }
  return previews;
}

// The frames, straight, of the video of dir/in.csv made with the case's options and `video`'s.
std::string straightFramesOf(const fs::path& dir, const PreviewOfVideo& c,
                             const std::vector<std::string>& video) {
  std::vector<std::string> args = {(dir / "in.csv").string(), "-o", (dir / "in.avi").string(),
                                   "--force"};
  args.insert(args.end(), c.options.begin(), c.options.end());
  args.insert(args.end(), video.begin(), video.end());
  const ProgramResult r = csv2avi(args);
  EXPECT_EQ(r.status, 0) << r.err;
  VideoProbe probe;
  std::string err;
  EXPECT_TRUE(probeVideo(dir / "in.avi", &probe, &err)) << err;
  EXPECT_EQ(probe.width, c.width);
  EXPECT_EQ(probe.height, c.height);
  std::string frames = pixelsOf(dir / "in.avi");
  if (std::find(video.begin(), video.end(), "premultiplied") != video.end()) {
    auto* bytes = reinterpret_cast<std::uint8_t*>(frames.data());
    straightPixels(bytes, bytes, frames.size() / 4);
  }
  return frames;
}

TEST(CommandLine, PreviewShowsTheVideosFrameOfTheRow) {
  for (const PreviewOfVideo& c : kPreviewsOfVideos) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const int rows = *std::max_element(c.shows.begin(), c.shows.end());
    const std::vector<std::string> previews = previewsOf(dir.path(), "in", c.csv, c.options, rows);
    if (!c.unlike.empty()) {
      EXPECT_FALSE(previewsOf(dir.path(), "other", c.unlike, c.options, 1)[0] == previews[0]);
    }
    const std::size_t frameBytes = std::size_t(c.width) * c.height * 4;
    for (const std::vector<std::string>& video : c.videos) {
      SCOPED_TRACE(testing::PrintToString(video));
      const std::string frames = straightFramesOf(dir.path(), c, video);
      ASSERT_EQ(frames.size(), c.shows.size() * frameBytes);
      for (int row = 1; row <= rows; ++row)
        for (std::size_t frame = 0; frame < c.shows.size(); ++frame)
          EXPECT_EQ(previews[row - 1] == frames.substr(frame * frameBytes, frameBytes),
                    c.shows[frame] == row)
              << "row " << row << " against frame " << frame + 1;
    }
  }
}

// The side of a PNG as ffprobe reads it: "WIDTHxHEIGHT".
std::string pngSize(const fs::path& png) {
  std::map<std::string, std::string> values;
  std::string err;
  EXPECT_TRUE(probeEntries(png, "stream=width,height", &values, &err)) << err;
  return values["width"] + "x" + values["height"];
}

// The layout options take the ends of their ranges, and the frame's sides are rounded as the
// layout says: up, but not for the last bit of a product that is whole on paper (740 × 1.1).
TEST(CommandLine, LayoutOptionsTakeTheEndsOfTheirRanges) {
  TempDir dir;
  writeFile(dir / "one.csv", "A\n0\n100\n0\n40\n");
  writeFile(dir / "three.csv", "A,B,C\n0,0,0\n100,100,100\n0,0,0\n40,50,60\n");
  struct Case {
    const char* file;
    std::vector<std::string> options;
    const char* size;
  } const cases[] = {
      {"one", {"--scale", "0.25"}, "70x70"},
      {"one", {"--scale", "8"}, "2240x2240"},
      {"three", {"--columns", "1"}, "280x840"},
      {"one", {"--margin", "10000", "--scale", "0.25"}, "5070x5070"},
      {"one", {"--backdrop", "255"}, "280x280"},
      {"three", {"--scale", "1.1"}, "814x308"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.options));
    const fs::path png = dir / "frame.png";
    std::vector<std::string> args = {"--preview", (dir / (std::string(c.file) + ".csv")).string(),
                                     "-o", png.string(), "--force"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ProgramResult r = csv2avi(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    if (r.status == 0) {
      EXPECT_EQ(pngSize(png), c.size);
    }
  }
}

// --fps draws every sector at its exact angle, also on the rows' own frames: at one frame a
// row, the same values as without --fps, drawn at other angles than the whole degrees.
TEST(CommandLine, FpsDrawsTheSectorsAtTheirExactAngles) {
  TempDir dir;
  writeFile(dir / "in.csv", "A\n0\n100\n0\n33.3\n66.7\n");
  ASSERT_EQ(csv2avi({(dir / "in.csv").string(), "-o", (dir / "whole.avi").string(), "-q"}).status,
            0);
  ASSERT_EQ(csv2avi({(dir / "in.csv").string(), "-o", (dir / "exact.avi").string(), "--fps",
                     "1", "-q"})
                .status,
            0);
  const std::string whole = pixelsOf(dir / "whole.avi"), exact = pixelsOf(dir / "exact.avi");
  const std::size_t frameBytes = 280 * 280 * 4;
  ASSERT_EQ(whole.size(), 2 * frameBytes);
  ASSERT_EQ(exact.size(), 2 * frameBytes);
  for (std::size_t frame = 0; frame < 2; ++frame)
    EXPECT_FALSE(whole.substr(frame * frameBytes, frameBytes) ==
                 exact.substr(frame * frameBytes, frameBytes))
        << "frame " << frame + 1;
}

// Gauges laid out larger than the drawing can make are the options' fault: a usage error,
// and nothing written.
TEST(CommandLine, GaugesTooLargeToDrawAreAUsageErrorAndWriteNothing) {
  TempDir dir;
  writeFile(dir / "in.csv", kChart);
  for (const std::vector<std::string>& mode :
       {std::vector<std::string>{}, std::vector<std::string>{"--preview"}}) {
    std::vector<std::string> args = mode;
    args.insert(args.end(), {(dir / "in.csv").string(), "-o", (dir / "out").string(), "--scale",
                             "8", "--margin", "2000"});
    const ProgramResult r = csv2avi(args);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_TRUE(r.err.starts_with("csv2avi: error: the gauges laid out as asked need a frame of "
                                  "36080 x 34240 pixels")) << r.err;
    EXPECT_TRUE(holds(r.err, "--scale (from 0.25 to 8)")) << r.err;
    EXPECT_TRUE(holds(r.err, "\nusage: csv2avi")) << r.err;
    EXPECT_FALSE(fs::exists(dir / "out"));
  }
}

TEST(CommandLine, IndexesWithoutRoomExitWithOneAndLeaveAPlayableFile) {
  TempDir dir;
  writeFile(dir / "in.csv", kChart);
  const std::string in = (dir / "in.csv").string(), out = (dir / "out.avi").string();
  ASSERT_EQ(csv2avi({in, "-o", out, "--quiet"}).status, 0);
  // Room for the header and the three frames, none for the indexes that close the file: the
  // last frame makes room for those of the two before it.
  const std::uintmax_t framesEnd =
      fs::file_size(out) - standardIndexBytes(3) - legacyIndexBytes(3);
  ProgramResult r;
  {
    FileSizeLimit limit(framesEnd + 4);  // the program inherits the limit
    r = csv2avi({in, "-o", out, "--force"});
  }
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(holds(r.err, "cannot write the video: " + out + ": File too large")) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(framesIn(out), 2);
}

// Memory runs out at a data cell too large to read (its bytes and their UTF-16 copy need
// three times the memory the program may take, which is twice what a conversion needs): the
// exception is an error that says what was being done, and the video keeps the frames drawn
// before it, closed as after a failed write: those of the rows before the last row read, whose
// frame waits for the row after it.
TEST(CommandLine, AnExceptionIsAnErrorOfWhatWasBeingDone) {
#ifdef CSV2AVI_SANITIZED
  GTEST_SKIP() << "the sanitizer's shadow memory passes any bound";
#else
  constexpr std::uint64_t kDataLimit = 128u << 20;
  TempDir dir;
  const std::string in = (dir / "in.csv").string(), avi = (dir / "in.avi").string(),
                    png = (dir / "in.png").string();
  writeFile(dir / "in.csv",
            "A,B\n0,0\n100,100\n1,1\n5,5\n6,6\n7,7\n8," + std::string(64u << 20, '7') + "\n");
  struct Case {
    std::vector<std::string> args;
    std::string doing;
    long frames;  // in the video left; -1: no file
  } const cases[] = {
      {{in, "-q"}, "converting " + in + " into " + avi, 2},
      {{in}, "checking " + in, -1},
      {{"--preview", in, "--row", "4", "-q"}, "writing the preview " + png, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    fs::remove(avi);
    std::vector<std::string> args = {CSV2AVI_BINARY};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProgramResult r = runProgram(args, {}, kEnglish, kDataLimit);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "csv2avi: error: unexpected failure while " + c.doing +
                         ": out of memory (std::bad_alloc)\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(fs::exists(avi), c.frames >= 0);
    if (c.frames >= 0) {
      EXPECT_EQ(framesIn(avi), c.frames);
    }
    EXPECT_FALSE(fs::exists(png));
  }
#endif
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
  const ProgramResult r = csv2avi({(dir / "in.csv").string(), "-o", avi.string()},
                                  interruptOnceWritten(avi, 2'000'000));
  EXPECT_EQ(r.status, 130) << r.err;
  EXPECT_EQ(r.err, "csv2avi: stopped; " + avi.string() + " holds the frames written so far\n");
  EXPECT_EQ(r.out, "");
  const long frames = framesIn(avi);
  EXPECT_GE(frames, 3);
  EXPECT_LT(frames, 3000);
}

}  // namespace
