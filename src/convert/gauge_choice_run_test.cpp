// The run and the previews with a choice of columns: their frames are those of a file that
// holds only the chosen columns, in the chosen order, under the header the overrides give.
#include <gtest/gtest.h>

#include <string>

#include "convert/csv2avi.h"
#include "convert/frame_clock.h"
#include "convert/preview.h"
#include "render/platform_frame_surface.h"
#include "tests/media_probe.h"
#include "tests/scripted_front_end.h"
#include "tests/temp_files.h"

namespace {

constexpr std::uint64_t kRows = 3;  // data rows of every file below

// Column B's second value and C's third are no numbers: those gauges hold while gliding.
const std::string kThree =
    "A,B,C\n0,-50,10\n100,50,20\n0,1,2\n"
    "10,-20,12.5\n90,nan,17\n50,30,x\n";

// The same with a column of seconds second, which is no gauge.
const std::string kTimed =
    "A,T,B,C\n0,,-50,10\n100,,50,20\n0,,1,2\n"
    "10,0,-20,12.5\n90,1,nan,17\n50,2,30,x\n";

struct ChoiceCase {
  const char* name;
  std::string csv;
  GaugeChoice choice;
  int timeColumn;    // 0: none
  std::string same;  // a file of only the chosen columns, its header as the overrides say
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

const ChoiceCase kCases[] = {
    {"column 2 left out", kThree, {{1, 3}, {}}, 0,
     "A,C\n0,10\n100,20\n0,2\n10,12.5\n90,17\n50,x\n"},
    {"reversed", kThree, {{3, 2, 1}, {}}, 0,
     "C,B,A\n10,-50,0\n20,50,100\n2,1,0\n12.5,-20,10\n17,nan,90\nx,30,50\n"},
    // The short row has no column 3: its gauges end before it.
    {"a short row", "A,B,C\n0,-50,10\n100,50,20\n0,1,2\n10,-20,12.5\n50,30\n90,0,17\n",
     {{1, 3}, {}}, 0, "A,C\n0,10\n100,20\n0,2\n10,12.5\n50\n90,17\n"},
    {"overrides", kThree, {{}, {{2, {u"速度", -100, 100, 2}}, {3, {{}, {}, 40, {}}}}}, 0,
     "A,速度,C\n0,-100,10\n100,100,40\n0,2,2\n10,-20,12.5\n90,nan,17\n50,30,x\n"},
    {"overrides of a chosen column", kThree, {{3, 1}, {{3, {u"c", {}, {}, 0}}}}, 0,
     "c,A\n10,0\n20,100\n0,0\n12.5,10\n17,90\nx,50\n"},
    {"past the time column", kTimed, {{4, 2, 1}, {}}, 2,
     "C,A\n10,0\n20,100\n2,0\n12.5,10\n17,90\nx,50\n"},
};

// One frame a row, and frames gliding between the rows at four a second.
const FrameTiming kTimings[] = {{}, {{4, 1}, {1, 1}, Interpolation::Linear}};

class ChosenRun : public testing::TestWithParam<ChoiceCase> {
 protected:
  // The video of `csv` made as `video` says, as the bytes of its file; the frames it holds in
  // `frames`.
  std::string videoOf(const std::string& csv, const VideoOptions& video, const char* name,
                      long long* frames) {
    ScriptedFrontEnd ui;
    RunState state;
    ui.input = dir / (std::string(name) + ".csv");
    ui.output = dir / (std::string(name) + ".avi");
    writeFile(ui.input, csv);
    const RunOutcome outcome = csv2avi(ui, state, createPlatformFrameSurface,
                                       TextEncoding::Utf8, createFileSink, video);
    EXPECT_EQ(outcome.kind, RunOutcome::Kind::Finished) << testing::PrintToString(outcome);
    *frames = outcome.framesInFile;
    return readFile(ui.output);
  }

  TempDir dir;
};

// With a time column, the rows stand a second apart from 0 as those of the file without it.
VideoOptions optionsOf(const FrameTiming& timing, int timeColumn, const GaugeChoice& choice) {
  VideoOptions video;
  video.timing = timing;
  video.gauges = choice;
  if (timeColumn > 0) {
    video.timeLine = TimeLine{};
    video.timeLine->column = {timeColumn, Moment::Kind::Seconds, {}};
    video.timeLine->frames = framesOfRows(kRows, timing);
  }
  return video;
}

TEST_P(ChosenRun, FramesAreThoseOfAFileOfTheChosenColumns) {
  const ChoiceCase& c = GetParam();
  for (const FrameTiming& timing : kTimings) {
    long long chosenFrames = 0, sameFrames = 0;
    const std::string chosen =
        videoOf(c.csv, optionsOf(timing, c.timeColumn, c.choice), "chosen", &chosenFrames);
    const std::string same = videoOf(c.same, optionsOf(timing, 0, {}), "same", &sameFrames);
    EXPECT_EQ(sameFrames, (long long)framesOfRows(kRows, timing));
    EXPECT_EQ(chosenFrames, sameFrames);
    EXPECT_TRUE(chosen == same) << "at " << timing.rate.num << " frames a second";
  }
}

INSTANTIATE_TEST_SUITE_P(GaugeChoice, ChosenRun, testing::ValuesIn(kCases));

class ChosenPreview : public testing::Test {
 protected:
  std::string decoded(const std::filesystem::path& file) {
    std::string bytes, err;
    EXPECT_TRUE(decodeFrames(file, &bytes, &err)) << err;
    return bytes;
  }
  // Frame `k` of the video of `csv` made as `video` says.
  std::string videoFrame(const std::string& csv, const VideoOptions& video, std::size_t k) {
    ScriptedFrontEnd ui;
    RunState state;
    ui.input = dir / "in.csv";
    ui.output = dir / "in.avi";
    writeFile(ui.input, csv);
    csv2avi(ui, state, createPlatformFrameSurface, TextEncoding::Utf8, createFileSink, video);
    const std::string frames = decoded(ui.output);
    const std::size_t size = frames.size() / framesOfRows(kRows, video.timing);
    return frames.substr(k * size, size);
  }

  TempDir dir;
};

TEST_F(ChosenPreview, OfARowIsTheVideosFrame) {
  const GaugeChoice choice{{3, 1}, {{1, {u"a", 0, 50, 1}}}};
  writeFile(dir / "row.csv", kThree);
  const PreviewOutcome outcome = writePreview(dir / "row.csv", TextEncoding::Utf8, 2,
                                              dir / "row.png", createPlatformFrameSurface, {},
                                              choice);
  ASSERT_EQ(outcome.failure, Failure::None) << outcome.reason;
  VideoOptions video;
  video.gauges = choice;
  const std::string frame = videoFrame(kThree, video, 1);
  EXPECT_EQ(frame.size(), std::size_t(510 * 280 * 4));
  EXPECT_TRUE(decoded(dir / "row.png") == frame);
}

TEST_F(ChosenPreview, AtAMomentIsTheVideosFrame) {
  const GaugeChoice choice{{4, 2, 1}, {}};
  const VideoOptions video =
      optionsOf({{2, 1}, {1, 1}, Interpolation::Linear}, 2, choice);
  writeFile(dir / "at.csv", kTimed);
  // Frame 3 at two frames a second: halfway between the second and the third row.
  const PreviewMoment at{video.timeLine->column, 1'000'000, 1'500'000, 0,
                         {Interpolation::Linear, video.timeLine->gap}};
  const PreviewOutcome outcome = writePreviewAt(dir / "at.csv", TextEncoding::Utf8, at,
                                                dir / "at.png", createPlatformFrameSurface, {},
                                                nullptr, choice);
  ASSERT_EQ(outcome.failure, Failure::None) << outcome.reason;
  const std::string frame = videoFrame(kTimed, video, 3);
  EXPECT_EQ(frame.size(), std::size_t(510 * 280 * 4));
  EXPECT_TRUE(decoded(dir / "at.png") == frame);
}

}  // namespace
