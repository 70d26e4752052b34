#include "convert/csv2avi.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <thread>

#include "tests/avi_contents.h"
#include "tests/drawn_frames.h"
#include "tests/media_probe.h"
#include "tests/file_size_limit.h"
#include "tests/run_program.h"
#include "tests/dim_surface.h"
#include "tests/scripted_front_end.h"
#include "tests/temp_files.h"
#include "tests/test_names.h"
#include "input/chart_reader.h"
#include "input/mylib.h"
#include "render/gauge_frame.h"
#include "render/platform_frame_surface.h"
#include "video/avi_index.h"

namespace fs = std::filesystem;

namespace {

// The run ended as `kind`, and a failure, only a failure, says why.
testing::AssertionResult endsAs(const RunOutcome& outcome, RunOutcome::Kind kind) {
  const bool failed = kind == RunOutcome::Kind::Failed;
  if (outcome.kind == kind && outcome.reason.empty() != failed)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the run ended " << testing::PrintToString(outcome);
}

// The run failed at `failure`, and says why.
testing::AssertionResult failsWith(const RunOutcome& outcome, Failure failure) {
  testing::AssertionResult failed = endsAs(outcome, RunOutcome::Kind::Failed);
  if (!failed || outcome.failure == failure) return failed;
  return testing::AssertionFailure() << "the run failed at step " << int(outcome.failure)
                                     << ", not " << int(failure);
}

// The run told its front-end how it ended, once, just as it returns it.
testing::AssertionResult toldOnce(const ScriptedFrontEnd& ui, const RunOutcome& outcome) {
  if (ui.reported == std::vector{outcome}) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "reported " << testing::PrintToString(ui.reported)
                                     << ", returned " << testing::PrintToString(outcome);
}

class Run : public testing::Test {
 protected:
  // Runs the conversion as the front-end has it set up.
  RunOutcome run() { return csv2avi(ui, state, createPlatformFrameSurface); }

  // Writes `csv` as in.csv in a fresh folder and has the front-end choose it and out.avi.
  void chooseInput(const std::string& csv) {
    writeFile(input(), csv);
    ui.input = input();
    ui.output = output();
  }

  // Converts `csv` into out.avi in a fresh folder.
  RunOutcome convert(const std::string& csv) {
    chooseInput(csv);
    return run();
  }
  fs::path input() const { return dir / "in.csv"; }
  fs::path output() const { return dir / "out.avi"; }

  VideoProbe probe() {
    VideoProbe p;
    std::string err;
    EXPECT_TRUE(probeVideo(output(), &p, &err)) << err;
    return p;
  }
  std::string decoded() {
    std::string bytes, err;
    EXPECT_TRUE(decodeFrames(output(), &bytes, &err)) << err;
    return bytes;
  }

  TempDir dir;
  ScriptedFrontEnd ui;
  RunState state;
};

const ChartHeader kTwoGauges{{u"速度", u"rpm"}, {0, -20}, {100, 50}, {1, 0}};
const char kTwoGaugeHeader[] = "\xEF\xBB\xBF速度,rpm\n0,-20\n100,50\n1,0\n";

TEST_F(Run, ConvertsEveryDataRowIntoTheFrameTheChartDraws) {
  VideoProbe whenTold;
  ui.onReport = [&](const RunOutcome&) { whenTold = probe(); };
  const RunOutcome outcome = convert(std::string(kTwoGaugeHeader) + "50,15\n100,50\n-5,abc\n");
  EXPECT_TRUE(endsAs(outcome, RunOutcome::Kind::Finished));
  EXPECT_TRUE(toldOnce(ui, outcome));
  EXPECT_EQ(whenTold, ourVideo(510, 280, 3)) << "the file is whole when the user is told";
  EXPECT_EQ(state.iProgress, 100);
  EXPECT_EQ(state.copyLog(), u"BOMあり\n速度,rpm,\n0,-20,\n100,50,\n1,0,\n");
  EXPECT_EQ(probe(), ourVideo(510, 280, 3));
  EXPECT_TRUE(decoded() == framesOf(kTwoGauges, {{50, 15}, {100, 50}, {-5, 0}}));
}

struct CountCase {
  const char* name;
  std::string csv;
  std::vector<std::vector<float>> frames;
  int width;
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

const CountCase kCountCases[] = {
    {"final LF", "A\n0\n10\n0\n1\n2\n3\n", {{1}, {2}, {3}}, 280},
    {"no final line break", "A\n0\n10\n0\n1\n2\n3", {{1}, {2}, {3}}, 280},
    {"final CR LF", "A\r\n0\r\n10\r\n0\r\n1\r\n2\r\n3\r\n", {{1}, {2}, {3}}, 280},
    {"final CR", "A\r0\r10\r0\r1\r2\r3\r", {{1}, {2}, {3}}, 280},
    {"empty line amid the data", "A,B\n0,0\n10,10\n0,0\n1,1\n\n3,3\n", {{1, 1}, {0}, {3, 3}}, 510},
    {"only the header rows, final LF", "A\n0\n10\n0\n", {}, 280},
    {"only the header rows, no final LF", "A\n0\n10\n0", {}, 280},
    {"empty file", "", {}, 50},
};

class FrameCount : public Run, public testing::WithParamInterface<CountCase> {};

TEST_P(FrameCount, OneFramePerDataRow) {
  const CountCase& c = GetParam();
  const RunOutcome outcome = convert(c.csv);
  EXPECT_TRUE(endsAs(outcome, RunOutcome::Kind::Finished));
  EXPECT_TRUE(toldOnce(ui, outcome));
  EXPECT_EQ(probe(), ourVideo(c.width, 280, static_cast<long>(c.frames.size())));
  if (!c.frames.empty()) {
    std::istringstream in(c.csv, std::ios::binary);
    const ChartHeader header = ChartReader(in, TextEncoding::Utf8).header();
    EXPECT_TRUE(decoded() == framesOf(header, c.frames));
  }
}

INSTANTIATE_TEST_SUITE_P(Run, FrameCount, testing::ValuesIn(kCountCases));

TEST_F(Run, CancelCreatesNothingAndSaysNothing) {
  ui.cancel = true;
  EXPECT_TRUE(endsAs(convert("A\n0\n10\n0\n1\n"), RunOutcome::Kind::Cancelled));
  EXPECT_TRUE(ui.reported.empty());
  EXPECT_FALSE(fs::exists(output()));
}

// A run set up to fail before its frames, in a folder of its own.
struct EarlyRun {
  TempDir dir;
  ScriptedFrontEnd ui;
  RunState state;
  FrameSurfaceFactory surface = createPlatformFrameSurface;
  VideoOptions video;
  std::uint64_t fileSizeLimit = 0;   // not 0: the most bytes a file may take during the run
  std::optional<std::string> earlier;  // what stood at the output's place before the run
  int sinks = 0;                       // output files the run went to create

  fs::path input() const { return dir / "in.csv"; }
  fs::path output() const { return dir / "out.avi"; }
  void choose(const std::string& csv) {
    writeFile(input(), csv);
    ui.input = input();
    ui.output = output();
  }
  void chooseMissing(const char* name) {
    ui.input = dir / name;
    ui.output = output();
  }
  RunOutcome run() {
    const ByteSinkFactory makeSink = [this](const fs::path& path, std::string* err) {
      ++sinks;
      return createFileSink(path, err);
    };
    std::optional<FileSizeLimit> limit;
    if (fileSizeLimit) limit.emplace(fileSizeLimit);
    return csv2avi(ui, state, surface, TextEncoding::Utf8, makeSink, video);
  }
};

// What a run that fails early leaves at its output's place.
enum class Left { Nothing, AsItWas, AFile };

struct EarlyFailureCase {
  const char* name;
  void (*setUp)(EarlyRun&);
  Failure failure;
  std::string (*reason)(const EarlyRun&);  // null: any reason, as long as there is one
  Left left;
  int sinks;     // output files the run went to create
  int progress;  // once the run is over
};

const std::string kOneRow = "A\n0\n10\n0\n1\n";

std::string reasonOf(const char* text) { return text; }

// A writer whose thread cannot start.
void refuseWriter(EarlyRun& r) {
  r.video.startWriter = [](int, int, RowOrder, AlphaForm, int, std::string* err) {
    *err = "cannot start writing frames: no thread";
    return std::unique_ptr<FrameWriter>();
  };
}

// Every way a run ends before its frames: what failed, why, what is left at the output's
// place, and whether the output was ever asked for. A pipe or a device cannot be measured nor
// read from its start again; read as a file, it gave a video without frames, reported as
// finished. The frames in the writer's hands are made before the video's file: a run that
// cannot make them creates no file, and leaves one that was there as it was.
const EarlyFailureCase kEarlyFailures[] = {
    {"missing input", [](EarlyRun& r) { r.chooseMissing("missing.csv"); }, Failure::OpenInput,
     nullptr, Left::Nothing, 0, 0},
    {"folder as input",
     [](EarlyRun& r) {
       fs::create_directory(r.dir / "folder.csv");
       r.chooseMissing("folder.csv");
     },
     Failure::OpenInput, nullptr, Left::Nothing, 0, 0},
    {"pipe as input",
     [](EarlyRun& r) {
       ASSERT_EQ(mkfifo((r.dir / "pipe.csv").c_str(), 0600), 0);
       r.chooseMissing("pipe.csv");
     },
     Failure::OpenInput, nullptr, Left::Nothing, 0, 0},
    {"device as input",
     [](EarlyRun& r) {
       fs::create_symlink("/dev/null", r.dir / "device.csv");
       r.chooseMissing("device.csv");
     },
     Failure::OpenInput, nullptr, Left::Nothing, 0, 0},
    {"output in no folder",
     [](EarlyRun& r) {
       r.choose(kOneRow);
       r.ui.output = r.dir / "no such folder" / "out.avi";
     },
     Failure::CreateOutput, nullptr, Left::Nothing, 1, 0},
    {"stream that cannot be made",
     [](EarlyRun& r) {
       r.choose(kOneRow);
       r.video.makeOutput = [](std::unique_ptr<ByteSink>, const VideoShape&, std::string* err) {
         *err = "the encoder takes no frames this wide";
         return std::unique_ptr<VideoOutput>();
       };
     },
     Failure::CreateStream,
     [](const EarlyRun&) { return reasonOf("the encoder takes no frames this wide"); },
     Left::AFile, 1, 0},
    {"output that is the input",
     [](EarlyRun& r) {
       r.choose(kOneRow);
       r.ui.output = r.dir / "." / "in.csv";
       r.earlier = kOneRow;
     },
     Failure::OutputIsInput,
     [](const EarlyRun& r) { return r.ui.output.string(); },  // the file named, as chosen
     Left::AsItWas, 0, 0},
    {"frame too wide to draw",
     // 401 gauges: a frame far wider than any drawing library takes
     [](EarlyRun& r) { r.choose("A\n" + std::string(400, ',') + "\n10\n0\n1\n"); },
     Failure::MakeFrame, nullptr, Left::Nothing, 0, 0},
    {"writer that cannot start",
     [](EarlyRun& r) {
       r.choose("A\n0\n10\n0\n1\n2\n");
       refuseWriter(r);
     },
     Failure::MakeFrame,
     [](const EarlyRun&) { return reasonOf("cannot start writing frames: no thread"); },
     Left::Nothing, 0, 0},
    {"writer that cannot start, over an earlier video",
     [](EarlyRun& r) {
       r.choose("A\n0\n10\n0\n1\n2\n");
       writeFile(r.output(), "an earlier video");
       r.earlier = "an earlier video";
       refuseWriter(r);
     },
     Failure::MakeFrame,
     [](const EarlyRun&) { return reasonOf("cannot start writing frames: no thread"); },
     Left::AsItWas, 0, 0},
    {"surface that cannot be made",
     [](EarlyRun& r) {
       r.choose(kOneRow);
       r.surface = [](int, int, std::string* err) {
         *err = "no memory for the frame";
         return std::unique_ptr<FrameSurface>();
       };
     },
     Failure::MakeFrame, [](const EarlyRun&) { return reasonOf("no memory for the frame"); },
     Left::Nothing, 0, 0},
    {"header that cannot be written",
     [](EarlyRun& r) {
       r.choose("A\n0\n100\n0\n1\n2\n");
       r.fileSizeLimit = 64;
     },
     Failure::WriteHeader, nullptr, Left::AFile, 1, 100},
};

TEST(EarlyFailure, EndsTheRunWithItsReasonAndLeavesTheOutputAsTheFailureSays) {
  for (const EarlyFailureCase& c : kEarlyFailures) {
    SCOPED_TRACE(c.name);
    EarlyRun r;
    c.setUp(r);
    const RunOutcome outcome = r.run();
    EXPECT_TRUE(failsWith(outcome, c.failure));
    if (c.reason) {
      EXPECT_EQ(outcome.reason, c.reason(r));
    }
    EXPECT_TRUE(toldOnce(r.ui, outcome));
    EXPECT_EQ(r.sinks, c.sinks);
    EXPECT_EQ(r.state.iProgress, c.progress);
    EXPECT_EQ(fs::exists(r.ui.output), c.left != Left::Nothing);
    if (c.left == Left::AsItWas) {
      EXPECT_EQ(readFile(r.ui.output), r.earlier);
    }
  }
}

TEST_F(Run, StopBeforeTheFirstFrameLeavesAnEmptyPlayableVideo) {
  state.bAbort = 1;
  EXPECT_TRUE(endsAs(convert("A\n0\n10\n0\n1\n2\n"), RunOutcome::Kind::Stopped));
  EXPECT_TRUE(ui.reported.empty());
  EXPECT_EQ(state.iProgress, 100);
  EXPECT_EQ(probe().frames, 0);
}

TEST_F(Run, StopMidRunKeepsTheFramesWrittenInAClosedFile) {
  std::string csv = "A\n0\n1000\n0\n";
  for (int row = 0; row < 1000; ++row) csv += std::to_string(row) + "\n";
  std::atomic<bool> done{false};
  std::thread stopper([&] {
    while (!done && state.iProgress == 0) std::this_thread::yield();
    state.bAbort = 1;  // as the Stop button does once the first frames are out
  });
  const RunOutcome outcome = convert(csv);
  done = true;
  stopper.join();
  EXPECT_TRUE(endsAs(outcome, RunOutcome::Kind::Stopped));
  EXPECT_TRUE(ui.reported.empty());
  EXPECT_EQ(state.iProgress, 100);
  const long frames = probe().frames;
  EXPECT_GE(frames, 1);
  EXPECT_LT(frames, 1000);
  std::vector<std::vector<float>> rows;
  for (long row = 0; row < frames; ++row) rows.push_back({float(row)});
  EXPECT_TRUE(decoded() == framesOf({{u"A"}, {0}, {1000}, {0}}, rows));
}

// The run on a worker thread, as the window has it, while one thread reads the progress and
// the log (whole, and its start, as the progress windows show it) and another presses Stop
// once frames go out. Under ThreadSanitizer
// (scripts/sanitize.sh) any data race between them fails it.
TEST_F(Run, OtherThreadsReadTheProgressAndLogAndPressStopWhileTheRunWorks) {
  std::string csv = "A,B\n0,0\n1000,1000\n0,0\n";
  for (int row = 0; row < 1000; ++row) csv += std::to_string(row) + ",7\n";
  chooseInput(csv);
  std::atomic<bool> running{true};
  RunOutcome outcome;
  std::thread worker([&] {
    outcome = run();
    running = false;
  });
  const std::u16string kLog = u"A,B,\n0,0,\n1000,1000,\n0,0,\n";
  int reads = 0;
  bool progressWentBack = false;
  std::vector<std::u16string> notItsStart;  // logs read that are not the start of the log
  std::thread reader([&] {
    for (int last = 0; running; ++reads) {
      const int now = state.iProgress;
      progressWentBack = progressWentBack || now < last;
      last = now;
      for (const std::u16string& seen : {state.copyLog(), state.copyLogStart(8)})
        if (kLog.compare(0, seen.size(), seen) != 0) notItsStart.push_back(seen);
      std::this_thread::yield();
    }
  });
  std::thread stopper([&] {
    while (running && state.iProgress == 0) std::this_thread::yield();
    state.bAbort = 1;
  });
  worker.join();
  reader.join();
  stopper.join();
  EXPECT_TRUE(endsAs(outcome, RunOutcome::Kind::Stopped));
  EXPECT_TRUE(ui.reported.empty());
  EXPECT_EQ(state.copyLog(), kLog);
  EXPECT_GT(reads, 0);
  EXPECT_FALSE(progressWentBack);
  EXPECT_TRUE(notItsStart.empty()) << notItsStart.size() << " logs read were not its start";
  const long frames = probe().frames;
  EXPECT_GE(frames, 1);
  EXPECT_LT(frames, 1000);
}

TEST_F(Run, DiskFullEndsTheRunWithItsMessageAndAPlayableFile) {
  std::string csv = "A\n0\n100\n0\n";
  for (int row = 0; row < 40; ++row) csv += std::to_string(row) + "\n";
  chooseInput(csv);
  RunOutcome outcome;
  {
    FileSizeLimit limit(3'000'000);  // room for about nine 313,600-byte frames
    outcome = run();
  }
  EXPECT_TRUE(failsWith(outcome, Failure::WriteOutput));
  EXPECT_TRUE(toldOnce(ui, outcome));
  EXPECT_EQ(state.iProgress, 100);
  EXPECT_LE(fs::file_size(output()), 3'000'000u);
  const long frames = probe().frames;
  EXPECT_GE(frames, 5);
  EXPECT_LT(frames, 40);
  std::vector<std::vector<float>> rows;
  for (long row = 0; row < frames; ++row) rows.push_back({float(row)});
  EXPECT_TRUE(decoded() == framesOf({{u"A"}, {0}, {100}, {0}}, rows));
}

TEST_F(Run, IndexesWithoutRoomFailTheRunAndLeaveAPlayableFile) {
  std::string csv = "A\n0\n100\n0\n";
  std::vector<std::vector<float>> rows;
  for (int row = 0; row < 5; ++row) {
    csv += std::to_string(row * 20) + "\n";
    rows.push_back({float(row * 20)});
  }
  ASSERT_TRUE(endsAs(convert(csv), RunOutcome::Kind::Finished));
  // Room for the header and every frame, none for the indexes that close the file: the last
  // frame makes room for those of the four before it.
  const std::uintmax_t framesEnd =
      fs::file_size(output()) - standardIndexBytes(5) - legacyIndexBytes(5);
  ui.reported.clear();
  RunOutcome outcome;
  {
    FileSizeLimit limit(framesEnd + 4);
    outcome = run();
  }
  EXPECT_TRUE(failsWith(outcome, Failure::WriteOutput));
  EXPECT_TRUE(toldOnce(ui, outcome));
  EXPECT_LT(fs::file_size(output()), framesEnd);
  EXPECT_EQ(probe(), ourVideo(280, 280, 4));
  rows.pop_back();
  EXPECT_TRUE(decoded() == framesOf({{u"A"}, {0}, {100}, {0}}, rows));
}

// Our AVI, noting the run's progress as each frame comes to be written and as the file is
// closed: what the progress said once the frames before were written.
class ProgressAtEachFrame final : public VideoOutput {
 public:
  ProgressAtEachFrame(std::unique_ptr<VideoOutput> avi, const RunState& state,
                      std::vector<int>& seen)
      : avi_(std::move(avi)), state_(state), seen_(seen) {}
  bool begin(std::string* err) override { return avi_->begin(err); }
  bool writeFrame(const FrameBytes& frame, std::string* err) override {
    seen_.push_back(state_.iProgress);
    return avi_->writeFrame(frame, err);
  }
  bool close(std::string* err) override {
    if (!closed_) seen_.push_back(state_.iProgress);
    closed_ = true;
    return avi_->close(err);
  }
  long long framesInFile() const override { return avi_->framesInFile(); }

 private:
  std::unique_ptr<VideoOutput> avi_;
  const RunState& state_;
  std::vector<int>& seen_;
  bool closed_ = false;
};

// The progress after a frame is written is how much of the input was read up to the end of
// its row (the last row ends the input: 100), never the row read ahead of it. Rows of very
// different lengths show the difference; at a frame rate of its own a row spans frames.
TEST_F(Run, ProgressFollowsTheRowsWhoseFramesAreWritten) {
  const std::string header = "A\n0\n100\n0\n";
  const std::string rows[] = {"1\n", std::string(600, '0') + "2\n", "3\n", "4"};
  std::string csv = header;
  std::vector<int> afterRow;
  for (const std::string& row : rows) {
    csv += row;
    afterRow.push_back(int(csv.size()));
  }
  const auto percent = [&](int bytes) { return int(bytes * 100LL / int(csv.size())); };
  const int p1 = percent(afterRow[0]), p2 = percent(afterRow[1]), p3 = percent(afterRow[2]);
  ASSERT_LT(p1 + 10, p2);
  struct Case {
    FrameTiming timing;
    std::vector<int> seen;  // before each frame is written, then at the close
  } const cases[] = {
      {{}, {0, p1, p2, p3, 100}},
      {{{2, 1}, {1, 1}, Interpolation::Linear}, {0, p1, p1, p2, p2, p3, p3, 100, 100}},
  };
  for (const Case& c : cases) {
    chooseInput(csv);
    std::vector<int> seen;
    VideoOptions video;
    video.timing = c.timing;
    video.makeOutput = [&](std::unique_ptr<ByteSink> sink, const VideoShape& shape,
                           std::string* err) -> std::unique_ptr<VideoOutput> {
      auto avi = makeAviOutput(std::move(sink), shape, err);
      return std::make_unique<ProgressAtEachFrame>(std::move(avi), state, seen);
    };
    state.iProgress = 0;
    const RunOutcome outcome =
        csv2avi(ui, state, createPlatformFrameSurface, TextEncoding::Utf8, createFileSink, video);
    EXPECT_TRUE(endsAs(outcome, RunOutcome::Kind::Finished));
    EXPECT_EQ(seen, c.seen);
    EXPECT_EQ(state.iProgress, 100);
  }
}

// Our AVI, throwing where a library's own failure would: at the start of the file, or at
// frame `throwAtFrame` (from 1). Notes whether it was closed before it went.
class ThrowingOutput final : public VideoOutput {
 public:
  ThrowingOutput(std::unique_ptr<VideoOutput> avi, int throwAtFrame, bool& closed)
      : avi_(std::move(avi)), throwAtFrame_(throwAtFrame), closed_(closed) {}
  bool begin(std::string* err) override {
    if (throwAtFrame_ == 0) throw std::runtime_error("the encoder's library failed");
    return avi_->begin(err);
  }
  bool writeFrame(const FrameBytes& frame, std::string* err) override {
    if (++frames_ == throwAtFrame_) throw std::runtime_error("the encoder's library failed");
    return avi_->writeFrame(frame, err);
  }
  bool close(std::string* err) override {
    closed_ = true;
    return avi_->close(err);
  }
  long long framesInFile() const override { return avi_->framesInFile(); }

 private:
  std::unique_ptr<VideoOutput> avi_;
  int throwAtFrame_;
  int frames_ = 0;
  bool& closed_;
};

// An exception on the run's thread goes on to the front-end unreported, the file closed as a
// failure leaves it; one on the writer's thread, which would end the program, is a failed write.
TEST_F(Run, AnExceptionLeavesTheFileClosed) {
  struct Case {
    int throwAtFrame;  // 0: at the start of the file
    bool throws;
    long frames;       // in the file left
  } const cases[] = {{0, true, 0}, {3, false, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.throwAtFrame);
    chooseInput("A\n0\n100\n0\n1\n2\n3\n4\n");
    ui.reported.clear();
    bool closed = false;
    VideoOptions video;
    video.makeOutput = [&](std::unique_ptr<ByteSink> sink, const VideoShape& shape,
                           std::string* err) -> std::unique_ptr<VideoOutput> {
      return std::make_unique<ThrowingOutput>(makeAviOutput(std::move(sink), shape, err),
                                              c.throwAtFrame, closed);
    };
    const auto convert = [&] {
      return csv2avi(ui, state, createPlatformFrameSurface, TextEncoding::Utf8, createFileSink,
                     video);
    };
    if (c.throws) {
      EXPECT_THROW(convert(), std::runtime_error);
      EXPECT_TRUE(ui.reported.empty());
    } else {
      const RunOutcome outcome = convert();
      EXPECT_TRUE(failsWith(outcome, Failure::WriteOutput));
      EXPECT_EQ(outcome.reason, "the encoder's library failed");
      EXPECT_TRUE(toldOnce(ui, outcome));
      EXPECT_EQ(probe().frames, c.frames);
    }
    EXPECT_TRUE(closed);
    EXPECT_EQ(state.iProgress, 100);
  }
}

// A surface the incremental drawing cannot measure: the run draws the same frames in one pass
// and says so, from the first frame on; on the platform's own surface it never needs to.
TEST_F(Run, SaysFromWhichFrameItDrewInOnePass) {
  const std::string csv = std::string(kTwoGaugeHeader) + "50,15\n100,50\n";
  EXPECT_EQ(convert(csv).onePass, std::nullopt);
  const RunOutcome outcome = csv2avi(ui, state, dimSurface);
  EXPECT_TRUE(endsAs(outcome, RunOutcome::Kind::Finished));
  EXPECT_EQ(outcome.onePass,
            (OnePassFallback{0, "the drawing's white is not full white on black"}));
  EXPECT_EQ(ui.reported.back(), outcome);
}

// Chart data files made to break a converter: fields and lines of megabytes, more columns than
// a frame holds, bytes that are not text, numbers at and past the edges of what they can be.
struct HostileCase {
  const char* name;
  std::string (*bytes)();  // the chart data file
  bool finishes;           // otherwise the frame cannot be made and nothing is written
  std::vector<std::vector<float>> frames;  // the values of each frame's drawn gauges
  int width = 0;
  std::optional<std::u16string> log{};  // the header echo, where it is short enough to write
  std::vector<std::string> said{};     // what the command line says on stderr, among others
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

using namespace std::string_literals;

const std::string kTwoGaugeRows = "A,B\n0,0\n100,100\n1,1\n";

std::string repeated(std::string_view part, std::size_t times) {
  std::string text;
  text.reserve(part.size() * times);
  for (std::size_t k = 0; k < times; ++k) text += part;
  return text;
}

std::string columnsRow(std::string_view field, int columns) {
  std::string row = repeated(std::string(field) + ",", columns);
  row.back() = '\n';
  return row;
}

constexpr std::size_t k64MB = 64u << 20;

// The files of tens of megabytes, a suite of their own ("Megabytes/"): the sanitizers' run,
// where they take minutes, leaves them out (scripts/sanitize.sh); the plain build runs them.
const HostileCase kMegabyteCases[] = {
    {"64 MB field", [] { return kTwoGaugeRows + "5," + std::string(k64MB, '7') + "\n6,6\n"; },
     true, {{5, 0}, {6, 6}}, 510, u"A,B,\n0,0,\n100,100,\n1,1,\n",
     {"row 5, column 2: warning: no number in \"" + std::string(40, '7') + "…\"; it reads as 0"}},
    {"64 MB label", [] { return "A," + std::string(k64MB, 'x') + "\n0,0\n100,100\n1,1\n5,5\n"; },
     true, {{5, 5}}, 510},
    {"line of 8 million fields",
     [] { return kTwoGaugeRows + "5," + repeated("123.456,", 8u << 20) + "\n6,6\n"; }, true,
     {{5, 123.456f}, {6, 6}}, 510, u"A,B,\n0,0,\n100,100,\n1,1,\n",
     {"row 5: warning: 8388610 values for 2 gauges"}},
};

const HostileCase kHostileCases[] = {
    {"100,000 columns",
     [] {
       return columnsRow("L", 100'000) + columnsRow("0", 100'000) + columnsRow("100", 100'000) +
              columnsRow("1", 100'000) + columnsRow("5", 100'000);
     },
     false, {}, 0, std::nullopt,
     {"csv2avi: error: cannot make the frame image",
      "at most 32767 pixels a side, not 23000050 x 280 pixels"}},
    {"NUL bytes in the header and the fields",
     [] { return "A\0B,C\n0,0\n100,100\n1,1\n5\0" "9,7\0\n"s; }, true, {{5, 7}}, 510,
     u"A\0B,C,\n0,0,\n100,100,\n1,1,\n"s},
    {"invalid UTF-8",
     [] { return "\xC3(,\xFF\xFE\xE2\x82\n0,0\n100,100\n1,1\n5\xC3,\x80 6\n"s; }, true,
     {{5, 0}}, 510, u"\uFFFD(,\uFFFD\uFFFD\uFFFD,\n0,0,\n100,100,\n1,1,\n",
     {"row 1, column 1: warning: the file is not UTF-8"}},
    {"CR, LF and CR LF mixed",
     [] { return "A,B\r0,0\n100,100\r\n1,1\n\r5,5\r\n6,6\r7,7\n8,8"s; }, true,
     {{0}, {5, 5}, {6, 6}, {7, 7}, {8, 8}}, 510, u"A,B,\n0,0,\n100,100,\n1,1,\n",
     {"row 5: warning: an empty line among the data rows"}},
    {"header rows of different lengths", [] { return "A\n0,0,0\n100,100\n1\n5,5,5\n"s; }, true,
     {{5, 5}}, 740, u"A,\n0,0,0,\n100,100,\n1,\n"},
    {"values past a float, not a number, infinite, negative zero, hexadecimal",
     [] { return "a,b,c,d,e,f\n" + columnsRow("0", 6) + columnsRow("100", 6) +
                 columnsRow("1", 6) + "1e39,nan,inf,-0,0x1p3,-inf\n"; },
     true, {{0, NAN, INFINITY, -0.0f, 8, -INFINITY}}, 1430},
    {"2147483647 decimal places",
     [] { return "A,B\n0,0\n100,100\n2147483647,-2147483648\n3.5,3.5\n"s; }, true,
     {{3.5f, 3.5f}}, 510, u"A,B,\n0,0,\n100,100,\n2147483647,-2147483648,\n"},
    {"minimum equal to maximum, maximum below minimum",
     [] { return "eq,rev\n50,100\n50,0\n1,1\n50,25\n10,90\n"s; }, true, {{50, 25}, {10, 90}},
     510, u"eq,rev,\n50,100,\n50,0,\n1,1,\n",
     {"the minimum 50 is not below the maximum 50", "the minimum 100 is not below the maximum 0"}},
};

// Pixels that no gauge can have drawn: ink farther from every drawn gauge's centre than its
// ring's outer edge (a pixel's reach past it for the pen and the anti-aliasing), or colour
// where nothing is drawn. Frames are top-down BGRA with straight colours.
long strayPixels(std::string_view frame, int width, int gauges) {
  long stray = 0;
  for (std::size_t k = 0; k < frame.size() / 4; ++k) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(frame.data()) + 4 * k;
    const int x = static_cast<int>(k % width), y = static_cast<int>(k / width);
    bool inGauge = false;
    for (int i = 0; i < gauges && !inGauge; ++i)
      inGauge = std::hypot(x + 0.5 - (140 + 230 * i), y + 0.5 - 140) <= 142;
    stray += (p[3] != 0 && !inGauge) || (p[3] == 0 && (p[0] || p[1] || p[2]));
  }
  return stray;
}

class HostileChart : public Run, public testing::WithParamInterface<HostileCase> {
 protected:
  // The command line on the same file, with memory for a generous multiple of it and no more;
  // in a sanitizer build, whose shadow memory passes any bound, without one.
  ProgramResult convertOnTheCommandLine([[maybe_unused]] std::size_t fileBytes) {
#ifdef CSV2AVI_SANITIZED
    const std::uint64_t dataLimit = 0;
#else
    const std::uint64_t dataLimit = (256u << 20) + 24 * std::uint64_t(fileBytes);
#endif
    return runProgram({CSV2AVI_BINARY, input().string(), "-o", cliOutput().string(), "--force"},
                      {}, {"LC_ALL=C.UTF-8", "LANGUAGE="}, dataLimit);
  }
  fs::path cliOutput() const { return dir / "cli.avi"; }

  void expectFramesOf(const std::string& csv, const HostileCase& c) {
    std::istringstream in(csv, std::ios::binary);
    const ChartHeader header = ChartReader(in, TextEncoding::Utf8).header();
    const std::string frames = decoded();
    EXPECT_TRUE(frames == framesOf(header, c.frames));
    const std::size_t frameBytes = std::size_t(c.width) * 280 * 4;
    for (std::size_t k = 0; k < c.frames.size() && frames.size() >= (k + 1) * frameBytes; ++k) {
      const std::size_t gauges =
          std::min({c.frames[k].size(), header.minValues.size(), header.maxValues.size()});
      EXPECT_EQ(strayPixels(std::string_view(frames).substr(k * frameBytes, frameBytes),
                            c.width, static_cast<int>(gauges)), 0)
          << "frame " << k;
    }
  }
};

// Each converts without a crash, a hang or memory beyond the bound, as the window's run and
// on the command line alike, to what the rules make of it.
TEST_P(HostileChart, ConvertsWithinBoundsToWhatTheRulesSay) {
  const HostileCase& c = GetParam();
  const std::string csv = c.bytes();
  chooseInput(csv);
  const ProgramResult cli = convertOnTheCommandLine(csv.size());
  EXPECT_EQ(cli.status, c.finishes ? 0 : 1) << cli.err.substr(0, 1000);
  for (const std::string& words : c.said)
    EXPECT_NE(cli.err.find(words), std::string::npos) << cli.err.substr(0, 1000);
  EXPECT_LT(cli.err.size(), 2000u) << "stderr stays a few lines";

  const RunOutcome outcome = run();
  if (c.log) {
    EXPECT_EQ(state.copyLog(), *c.log);
  }
  if (!c.finishes) {
    EXPECT_TRUE(failsWith(outcome, Failure::MakeFrame));
    EXPECT_TRUE(toldOnce(ui, outcome));
    EXPECT_FALSE(fs::exists(output()));
    EXPECT_FALSE(fs::exists(cliOutput()));
    return;
  }
  EXPECT_TRUE(endsAs(outcome, RunOutcome::Kind::Finished));
  EXPECT_TRUE(toldOnce(ui, outcome));
  EXPECT_EQ(probe(), ourVideo(c.width, 280, static_cast<long>(c.frames.size())));
  expectFramesOf(csv, c);
  std::string difference;
  EXPECT_TRUE(sameAviVideo(cliOutput(), output(), &difference))
      << "the same video either way: " << difference;
}

INSTANTIATE_TEST_SUITE_P(Megabytes, HostileChart, testing::ValuesIn(kMegabyteCases),
                         [](const auto& info) { return testNameOf(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Run, HostileChart, testing::ValuesIn(kHostileCases),
                         [](const auto& info) { return testNameOf(info.param.name); });

}  // namespace
