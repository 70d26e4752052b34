// Conversions at a frame rate of their own: the frames between rows, read back with ffmpeg.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string_view>

#include "convert/csv2avi.h"
#include "tests/drawn_frames.h"
#include "tests/media_probe.h"
#include "tests/scripted_front_end.h"
#include "tests/temp_files.h"

namespace {

// Gauge A from 0 to 100, gauge B from 0 to 50; B's second value and A's third are not numbers.
const char kCsv[] = "A,B\n0,0\n100,50\n0,0\n0,10\n100,nan\nnan,30\n";
const ChartHeader kHeader{{u"A", u"B"}, {0, 0}, {100, 50}, {0, 0}};

// Our AVI, whose writer presses Stop once `stopAt` frames are written, as a user does in the
// midst of a long row. It refuses the frames of a run that misses Stop for as long again: such
// a run would otherwise go on to write the row's hour of frames.
class StopAfterFrames final : public VideoOutput {
 public:
  StopAfterFrames(std::unique_ptr<VideoOutput> avi, RunState& state, long stopAt)
      : avi_(std::move(avi)), state_(state), stopAt_(stopAt) {}

  bool begin(std::string* err) override { return avi_->begin(err); }
  bool writeFrame(const FrameBytes& frame, std::string* err) override {
    if (written_ >= 2 * stopAt_) return *err = "frames went on after Stop", false;
    if (!avi_->writeFrame(frame, err)) return false;
    if (++written_ == stopAt_) state_.bAbort = 1;
    return true;
  }
  bool close(std::string* err) override { return avi_->close(err); }
  long long framesInFile() const override { return avi_->framesInFile(); }

 private:
  std::unique_ptr<VideoOutput> avi_;
  RunState& state_;
  long stopAt_;
  long written_ = 0;
};

class TimedRun : public testing::Test {
 protected:
  // Converts `csv` into out.avi as `video` says.
  RunOutcome run(const char* csv, const VideoOptions& video) {
    writeFile(dir / "in.csv", csv);
    ui.input = dir / "in.csv";
    ui.output = dir / "out.avi";
    return csv2avi(ui, state, createPlatformFrameSurface, TextEncoding::Utf8, createFileSink,
                   video);
  }
  // Converts kCsv at `timing` into out.avi; true when the run finished.
  bool convert(const FrameTiming& timing) {
    VideoOptions video;
    video.timing = timing;
    return run(kCsv, video).kind == RunOutcome::Kind::Finished;
  }
  VideoProbe probed() {
    VideoProbe probe;
    std::string err;
    EXPECT_TRUE(probeVideo(ui.output, &probe, &err)) << err;
    return probe;
  }
  std::string decoded() {
    std::string bytes, err;
    EXPECT_TRUE(decodeFrames(ui.output, &bytes, &err)) << err;
    return bytes;
  }

  TempDir dir;
  ScriptedFrontEnd ui;
  RunState state;
};

}  // namespace

TEST_F(TimedRun, FramesBetweenRowsShowTheValuesOnTheLineBetweenThem) {
  ASSERT_TRUE(convert({{2, 1}, {1, 1}, Interpolation::Linear}));
  const VideoProbe probe = probed();
  EXPECT_EQ(probe.frameRate, "2/1");
  EXPECT_EQ(probe.frames, 6);
  // The midpoint of 0 and 100 is the frame drawn for 50, byte for byte; a gauge whose value
  // in either row is not a number holds its value; the last row shows for one row interval.
  EXPECT_TRUE(decoded() == framesOf(kHeader, {{0, 10}, {50, 10}, {100, NAN}, {100, NAN},
                                              {NAN, 30}, {NAN, 30}}));
}

TEST_F(TimedRun, HoldRepeatsEachRowsFrame) {
  ASSERT_TRUE(convert({{3, 1}, {1, 1}, Interpolation::Hold}));
  EXPECT_TRUE(decoded() == framesOf(kHeader, {{0, 10}, {0, 10}, {0, 10}, {100, NAN}, {100, NAN},
                                              {100, NAN}, {NAN, 30}, {NAN, 30}, {NAN, 30}}));
}

TEST_F(TimedRun, RowsAtTheirOwnIntervalFillTheirTimeAtTheRate) {
  // Three rows 0.5 s apart at NTSC's 29.97 frames a second: ceil(1.5 s · 30000/1001) frames.
  ASSERT_TRUE(convert({{30000, 1001}, {1, 2}, Interpolation::Linear}));
  const VideoProbe probe = probed();
  EXPECT_EQ(probe.frameRate, "30000/1001");
  EXPECT_EQ(probe.frames, 45);
}

// The alpha of a gauge's ring below its texts, where a sector's end passes for values of
// 0 to about 40 % of the range; `frame` is top-down BGRA of a one-gauge chart.
long ringAlphaBelowTheTexts(std::string_view frame) {
  constexpr int kWidth = 280, kCentre = 140;
  long sum = 0;
  for (int y = kCentre + 40; y < 280; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (std::hypot(x + 0.5 - kCentre, y + 0.5 - kCentre) >= 100)
        sum += std::uint8_t(frame[std::size_t(4) * (std::size_t(y) * kWidth + x) + 3]);
  return sum;
}

// Gliding, a sector ends at the exact angle of each frame's value: a value rising 1 % of the
// range a second at 30 frames a second grows the ring's alpha in every frame, by about the
// same amount (the sector's area, not a staircase of whole degrees). At a row's moment the
// frame is that row's, at its exact angle.
TEST_F(TimedRun, GlidingSectorsEndAtTheExactAngleOfEveryFrame) {
  VideoOptions video;
  video.timing = {{30, 1}, {1, 1}, Interpolation::Linear};
  video.style.sectors = SectorAngles::Exact;
  ASSERT_EQ(run("A\n0\n100\n1\n20.25\n21.25\n", video).kind, RunOutcome::Kind::Finished);
  const std::string frames = decoded();
  constexpr std::size_t kFrameBytes = 280 * 280 * 4;
  ASSERT_EQ(frames.size(), 60 * kFrameBytes);
  const ChartHeader header{{u"A"}, {0}, {100}, {1}};
  EXPECT_TRUE(frames.substr(0, kFrameBytes) == framesOf(header, {{20.25f}}, video.style));
  EXPECT_TRUE(frames.substr(30 * kFrameBytes, kFrameBytes) ==
              framesOf(header, {{21.25f}}, video.style));
  EXPECT_FALSE(framesOf(header, {{20.25f}}, video.style) == framesOf(header, {{20.25f}}))
      << "the exact angle differs from the whole degree";
  std::vector<long> growth;
  for (std::size_t k = 0; k < 30; ++k)
    growth.push_back(
        ringAlphaBelowTheTexts(std::string_view(frames).substr((k + 1) * kFrameBytes, kFrameBytes)) -
        ringAlphaBelowTheTexts(std::string_view(frames).substr(k * kFrameBytes, kFrameBytes)));
  const double mean = std::accumulate(growth.begin(), growth.end(), 0.0) / double(growth.size());
  for (std::size_t k = 0; k < growth.size(); ++k)
    EXPECT_NEAR(double(growth[k]), mean, 0.5 * mean) << "from frame " << k;
  EXPECT_GT(mean, 0);
}

TEST_F(TimedRun, StopIsHonouredWithinALongRow) {
  // The first row lasts an hour: 108,000 frames at 30 frames a second. Stop comes after its
  // first second and ends the run within that row; a run that looked at Stop only between
  // rows would see it at the middle row, an hour of frames later.
  static constexpr long kStopAt = 30;
  VideoOptions video;
  video.timing = {{30, 1}, {3600, 1}, Interpolation::Linear};
  video.makeOutput = [this](std::unique_ptr<ByteSink> sink, const VideoShape& shape,
                            std::string* err) -> std::unique_ptr<VideoOutput> {
    std::unique_ptr<VideoOutput> avi = makeAviOutput(std::move(sink), shape, err);
    if (!avi) return nullptr;
    return std::make_unique<StopAfterFrames>(std::move(avi), state, kStopAt);
  };
  const RunOutcome outcome = run("A\n0\n100\n0\n0\n50\n100\n", video);
  EXPECT_EQ(outcome.kind, RunOutcome::Kind::Stopped) << testing::PrintToString(outcome);
  EXPECT_TRUE(ui.reported.empty());
  // The frames written before Stop, and the few already drawn then: a playable file.
  const long frames = probed().frames;
  EXPECT_GE(frames, kStopAt);
  EXPECT_LT(frames, 2 * kStopAt);
}
